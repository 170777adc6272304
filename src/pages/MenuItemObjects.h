#pragma once

#include "pages/ShownCursor.h"
#include "platform/drawing/PictureCodec.h"
#include "platform/host/DialogModels.h"
#include "platform/host/FileDialog.h"
#include "platform/host/PropertyPage.h"

namespace tavrel::pages {

// The item page: the current item's caption and icon. A chosen icon shows in the preview at once
// and reaches the control on apply, as the very picture object the preview holds. The edits go to
// the item the page showed, whatever other pages made current in the same apply.
class MenuItemObjects final : public PropertyPage {
public:
    static constexpr const char* kCaption = "MenuItemObjects";

    MenuItemObjects(FileDialog& fileDialog, const PictureCodec& codec);
    void SelectionChanged() override;
    void ApplyChanges() override;

    Frame Frame1{"Item Properties :"};
    Label lblMenuItemCaption{"Caption :"};
    TextBox txtMenuItemCaption;
    Label Label1{"Icon :"};
    Image imgPicture;
    Button cmdBrowse{"Browse..."};

private:
    void cmdBrowse_Click();

    FileDialog& fileDialog_;
    const PictureCodec& codec_;
    // The menu and item shown at the last load, which the edits go to, and the icon loaded there.
    ShownCursor shown_{ShownCursor::Depth::MenuAndItem};
    Picture picLoaded_;
};

}  // namespace tavrel::pages
