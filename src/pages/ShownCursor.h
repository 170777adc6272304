#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/host/AutomationObject.h"

namespace tavrel::pages {

// Where a page's edits belong: the menu, and for the item page also the item, that the control's
// cursor stood on when the page last loaded. The developer edits what the page shows, but a page
// applied before this one in the same Apply may have moved the cursor (a new current menu or
// current item, a rewritten current menu that reset the current item). The page's writes still
// reach what it showed: the cursor is moved there for them and put back where it was found.
class ShownCursor {
public:
    enum class Depth { Menu, MenuAndItem };
    explicit ShownCursor(Depth depth) : depth_(depth) {}

    // At load: remembers where the control's cursor stands. Without a control, or with a cursor
    // that cannot be read, nothing is remembered and the writes go wherever the cursor is.
    void Remember(AutomationObject* control);

    // At apply: runs `writes` with the control's cursor on the remembered menu (and item). When
    // that menu or item no longer exists, the edits have nowhere to go and `writes` is not run.
    // A page that the developer has not edited since it loaded (`bEdited` false) would only write
    // back what it read there, so it writes nothing unless the cursor is still in its place: the
    // cursor is not moved away and back, and the bar does not slide for nothing.
    void WriteThere(AutomationObject* control, bool bEdited,
                    const std::function<void()>& writes) const;

private:
    struct Place {
        int32_t lMenu = 0;
        int32_t lItem = 0;
    };
    static std::optional<Place> Read(AutomationObject& control);
    // Moves the cursor from where it stands to `to`, without a refusal: false when that menu or
    // item is not there.
    bool MoveTo(AutomationObject& control, const Place& from, const Place& to) const;

    Depth depth_;
    std::optional<Place> shown_;
};

}  // namespace tavrel::pages
