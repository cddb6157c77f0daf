#include "app/quorlax_doc.h"

namespace quorlax {

void Cquorlaxdoc::SetTitle(const wxString& title) {
    title_ = title;
    if (onTitleChanged_)
        onTitleChanged_(title_);
}

}  // namespace quorlax
