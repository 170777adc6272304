/*
 * Implements the text box and spinner setters so that state changes and the change handler runs
 * only when the new value differs from the old. Typing is trimmed to the maximum length and then
 * passed to Text. Spinner limits, value and arrows all go through Place, which clamps into the
 * span between Min and Max, in either order.
 */
#include "platform/host/DialogModels.h"

#include <algorithm>

namespace tavrel {

void TextBox::Text(std::string sNewValue) {
    if (sNewValue == sText_) return;
    sText_ = std::move(sNewValue);
    if (onChange_) onChange_();
}

void TextBox::Type(std::string sTyped) {
    if (lMaxLength_ > 0 && sTyped.size() > static_cast<size_t>(lMaxLength_)) {
        // Cut steps back over UTF-8 continuation bytes: with limit 3 and "abé" (4 bytes), byte 3
        // continues "é", so cut becomes 2 and "ab" remains.
        size_t cut = static_cast<size_t>(lMaxLength_);
        // Never in the middle of a character.
        while (cut > 0 && (static_cast<unsigned char>(sTyped[cut]) & 0xC0) == 0x80) --cut;
        sTyped.resize(cut);
    }
    Text(std::move(sTyped));
}

void TextBox::MaxLength(int32_t lNewValue) {
    lMaxLength_ = std::max(0, lNewValue);
}

void Spinner::Min(int32_t lNewValue) {
    lMin_ = lNewValue;
    // Narrowing the range clamps the current value again, which may notify.
    Place(lValue_);
}

void Spinner::Max(int32_t lNewValue) {
    lMax_ = lNewValue;
    Place(lValue_);
}

void Spinner::Value(int32_t lNewValue) {
    Place(lNewValue);
}

void Spinner::UpArrow() {
    // Widened to 64 bits so that stepping past an int32 extreme cannot overflow before clamping.
    Place(int64_t{lValue_} + (lMin_ <= lMax_ ? -1 : 1));
}

void Spinner::DownArrow() {
    Place(int64_t{lValue_} + (lMin_ <= lMax_ ? 1 : -1));
}

void Spinner::Place(int64_t lWanted) {
    const int64_t low = std::min(lMin_, lMax_), high = std::max(lMin_, lMax_);
    // With Min 10, Max 0 and 12 wanted, low is 0 and high is 10, so 10 is placed.
    const auto placed = static_cast<int32_t>(std::clamp(lWanted, low, high));
    if (placed == lValue_) return;
    lValue_ = placed;
    if (onChange_) onChange_();
}

}  // namespace tavrel
