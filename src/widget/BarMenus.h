#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <tavrel/TavrelMenus.h>
#include "control/Tavrel.h"
#include "platform/basics/Failure.h"
#include "platform/drawing/Picture.h"
#include "platform/host/PropertyBag.h"
#include "platform/qt/QtPictureCodec.h"

namespace tavrel::qt {

// The whole bar in the control's own terms (texts as bytes, icons as pictures), filled into the
// control through its load path and read back through its save path, so that neither moves the
// cursor of a bar on the screen.
class BarMenus {
public:
    // Refuses, before anything changes, what the control's count setters would refuse (with
    // their messages) and an icon the picture codec refuses (naming the item).
    static ErrorOr<BarMenus> From(const TavrelMenus& menus, const QtPictureCodec& codec);
    // The bar as the control saved it into `saved`. What the settings do not carry (the
    // locations when icons are saved, the icons when locations are) is read from the items.
    static TavrelMenus Read(PropertyBag& saved, Tavrel& control);

    // Settings for a new instance: the values of `saved` that are not about menus and items
    // (Enabled, ToolTipText, the default icon...), and these menus.
    void WriteTo(PropertyBag& saved, PropertyBag& bag) const;
    // After the control loaded WriteTo's settings, gives the items through the cursor what the
    // settings could not carry, and opens the menu the load opened. The visible surface is hidden
    // meanwhile: a moving cursor paints, and would slide a bar that has been painted.
    void CompleteLoad(Tavrel& control) const;

private:
    struct Item {
        std::string sCaption;
        Picture picIcon;
        bool bDefaultIcon = true;
        std::string sPictureURL;
        std::string sKey;
        std::string sTag;
    };
    struct Menu {
        std::string sCaption;
        std::vector<Item> items;
    };

    std::vector<Menu> menus_;
    int32_t lMenuStartup_ = 1;
};

}  // namespace tavrel::qt
