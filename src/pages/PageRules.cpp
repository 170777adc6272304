/*
 * Spinner positions stand for box numbers negated, so these helpers convert both ways: set a
 * spinner's range, read a box into a position, and show a position as its number.
 */
#include "pages/PageRules.h"

#include <string>

#include "platform/basics/Failure.h"
#include "platform/host/Variant.h"

namespace tavrel::pages {

void SetUpSpinner(Spinner& spinner, int32_t lHighestNumber) {
    // A highest number of 9 gives Min -9, Max -1 and Value -1, which stands for 1.
    spinner.Min(-lHighestNumber);
    spinner.Max(-1);
    spinner.Value(-1);
}

int16_t NegatedNumber(const TextBox& box) {
    const double number = Unwrap(conversion::ToDouble(box.Text()));
    return Unwrap(conversion::ToInt16(Variant(-number)));
}

void ShowNegated(TextBox& box, const Spinner& spinner) {
    box.Text(std::to_string(-int64_t{spinner.Value()}));
}

}  // namespace tavrel::pages
