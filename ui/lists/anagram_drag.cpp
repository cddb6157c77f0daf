#include "ui/lists/anagram_drag.h"

#include <wx/utils.h>

#include <string>

namespace quorlax {
namespace {

const wxDataFormat& SelectionFormat() {
    static const wxDataFormat format("application/x-quorlax-anagram-selection");
    return format;
}

std::string ProcessTag() {
    return std::to_string(wxGetProcessId());
}

}  // namespace

AnagramSelectionData::AnagramSelectionData() : wxCustomDataObject(SelectionFormat()) {}

bool AnagramSelectionData::FromThisProcess() const {
    const std::string tag = ProcessTag();
    return GetSize() == tag.size() &&
           std::string(static_cast<const char*>(GetData()), GetSize()) == tag;
}

AnagramDropTarget::AnagramDropTarget(std::function<void()> onDrop)
    : wxDropTarget(new AnagramSelectionData), onDrop_(std::move(onDrop)) {}

// Shift or Ctrl held while dragging asks the toolkit for a move or a copy;
// the drop means the same either way, so whichever it suggests is accepted.
wxDragResult AnagramDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult suggested) {
    return suggested == wxDragMove ? wxDragMove : wxDragCopy;
}

wxDragResult AnagramDropTarget::OnData(wxCoord, wxCoord, wxDragResult suggested) {
    if (!GetData())
        return wxDragNone;
    const auto* data = static_cast<const AnagramSelectionData*>(GetDataObject());
    if (!data->FromThisProcess())
        return wxDragNone;
    if (onDrop_)
        onDrop_();
    return suggested == wxDragMove ? wxDragMove : wxDragCopy;
}

void DragAnagramSelection(wxWindow* source) {
    AnagramSelectionData data;
    const std::string tag = ProcessTag();
    data.SetData(tag.size(), tag.data());
    wxDropSource drag(data, source);
    // The source list keeps its anagrams whatever the result says.
    drag.DoDragDrop(wxDrag_AllowMove);
}

}  // namespace quorlax
