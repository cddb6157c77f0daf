// The bash completion of quorlax-cli, made from the option table so that it
// always knows the options the program takes.
#pragma once

#include <string>

namespace quorlax::cli {

// A bash script that completes quorlax-cli's options and their values.
std::string BashCompletion();

}  // namespace quorlax::cli
