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

wxDragResult AnagramDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult) {
    return wxDragCopy;
}

wxDragResult AnagramDropTarget::OnData(wxCoord, wxCoord, wxDragResult) {
    if (!GetData())
        return wxDragNone;
    const auto* data = static_cast<const AnagramSelectionData*>(GetDataObject());
    if (!data->FromThisProcess())
        return wxDragNone;
    if (onDrop_)
        onDrop_();
    return wxDragCopy;
}

void DragAnagramSelection(wxWindow* source) {
    AnagramSelectionData data;
    const std::string tag = ProcessTag();
    data.SetData(tag.size(), tag.data());
    wxDropSource drag(data, source);
    drag.DoDragDrop(wxDrag_CopyOnly);
}

}  // namespace quorlax
