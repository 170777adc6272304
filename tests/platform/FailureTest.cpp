/*
 * Checks the failure model in which Fail, Require and overflowing arithmetic end the current step.
 * Step runs a callable and returns false if it failed, letting later steps run, while Attempt
 * returns an ErrorOr holding either the value or the first failure's reason. The checked::
 * functions and the Checked32 type are tested at the 32-bit limits, each case inside its own Step
 * or Attempt. The stderr trace of skipped steps and the half-to-even rounding of doubles to int32
 * are checked last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <type_traits>

#include "platform/basics/Checked.h"
#include "platform/basics/Failure.h"
#include "platform/basics/Rounding.h"

namespace tavrel {
namespace {

TEST(StepTest, AFailingStepIsSkippedAndTheOperationGoesOn) {
    int reached = 0;
    // Step returns false here, yet the next Step still runs, so one failing step does not end the
    // test body.
    const bool bFirst = Step([&] { Fail("missing menu"); });
    Step([&] { reached = 2; });
    EXPECT_FALSE(bFirst);
    EXPECT_EQ(reached, 2);
}

TEST(StepTest, AttemptStopsAtTheFirstFailureAndReportsIt) {
    int reached = 0;
    const ErrorOr<int> result = Attempt([&]() -> int {
        reached = 1;
        Fail("no open menu");
        // Fail leaves the callable at once, so this line never runs and reached stays 1.
        reached = 2;
        return 7;
    });
    ASSERT_TRUE(result.IsError());
    EXPECT_EQ(result.Error().sReason, "no open menu");
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(Attempt([] { return 7; }).Value(), 7);
    // A callable returning void still yields an ErrorOr that is not an error.
    EXPECT_FALSE(Attempt([] {}).IsError());
}

TEST(StepTest, RequireTurnsAMissingObjectIntoAFailingStep) {
    int* nothing = nullptr;
    // A null raw pointer and an empty shared_ptr both make Require fail its step.
    EXPECT_FALSE(Step([&] { Require(nothing, "menu"); }));
    std::shared_ptr<int> none;
    EXPECT_FALSE(Step([&] { Require(none, "surface"); }));
}

// The trace names each skipped step by its function, file and line, with the failure's reason
// in bytes a terminal shows rather than obeys; a step that completes, or a trace that is off,
// writes nothing.
TEST(StepTest, TheTraceNamesEachSkippedStepAndWhy) {
    TraceSkippedSteps(true);
    ::testing::internal::CaptureStderr();
    Step([] {});
    // The trace must cite the line of the Step call that follows, after the file name.
    const int line = __LINE__ + 1;
    Step([] { Fail("menu does not exist"); });
    // The inner Step fails inside a lambda, so its trace line carries no function name, and the
    // escape byte in its reason must appear as the four characters \x1b.
    Step([] { Step([] { Fail("bad \x1b[2J name"); }); });
    TraceSkippedSteps(false);
    // With the trace off this failure writes nothing, so the output keeps exactly two lines.
    Step([] { Fail("unseen"); });
    const std::string trace = ::testing::internal::GetCapturedStderr();

    const std::string first = "tavrel: skipped a step of TestBody at ";
    ASSERT_EQ(trace.substr(0, first.size()), first) << trace;
    EXPECT_NE(trace.find("FailureTest.cpp:" + std::to_string(line) + ": menu does not exist\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("\ntavrel: skipped a step at "), std::string::npos)
        << "a step inside a lambda is named by its file and line alone: " << trace;
    EXPECT_NE(trace.find(": bad \\x1b[2J name\n"), std::string::npos) << trace;
    // Only two lines are written because the outer Step of the nested pair completes: its inner
    // Step absorbs the failure and returns false.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 2) << "none once the trace is off";
}

TEST(CheckedTest, OverflowIsAFailingStepAtTheLimits) {
    struct Case {
        const char* name;
        int32_t (*op)(int32_t, int32_t);
        int32_t a, b;
        bool bFails;
    } cases[] = {
        {"add max+1", checked::Add, INT32_MAX, 1, true},
        {"add max+0", checked::Add, INT32_MAX, 0, false},
        {"add min-1", checked::Add, INT32_MIN, -1, true},
        {"sub min-1", checked::Sub, INT32_MIN, 1, true},
        {"sub 0-min", checked::Sub, 0, INT32_MIN, true},
        {"mul 65536^2", checked::Mul, 65536, 65536, true},
        {"mul -1*max", checked::Mul, -1, INT32_MAX, false},
        {"div by 0", checked::Div, 5, 0, true},
        {"div min/-1", checked::Div, INT32_MIN, -1, true},
        {"div -7/2", checked::Div, -7, 2, false},
    };
    // Each operation runs inside its own Step, so a failing case is recorded and the loop goes on
    // to the next.
    for (const Case& c : cases) EXPECT_EQ(!Step([&] { c.op(c.a, c.b); }), c.bFails) << c.name;
    EXPECT_EQ(checked::Div(-7, 2), -3);  // truncates towards zero
    // Narrow fails when the 64-bit value, here INT32_MAX + 1, does not fit in 32 bits.
    EXPECT_FALSE(Step([] { checked::Narrow(int64_t{INT32_MAX} + 1); }));
}

TEST(Checked32Test, EachOperatorFailsItsStepOnOverflowAsTheCheckedCallsDo) {
    using Op = Checked32 (*)(Checked32, Checked32);
    const Op add = [](Checked32 a, Checked32 b) { return a + b; };
    const Op sub = [](Checked32 a, Checked32 b) { return a - b; };
    const Op mul = [](Checked32 a, Checked32 b) { return a * b; };
    const Op div = [](Checked32 a, Checked32 b) { return a / b; };
    const Op addTo = [](Checked32 a, Checked32 b) { return a += b; };
    const Op subFrom = [](Checked32 a, Checked32 b) { return a -= b; };
    const Op mulBy = [](Checked32 a, Checked32 b) { return a *= b; };
    // negate ignores its second operand, so its cases pass 0 there.
    const Op negate = [](Checked32 a, Checked32) { return -a; };
    // Each case gives either the reason the failure must carry or the expected value; for example
    // -1 - INT32_MIN is INT32_MAX and fits, while 0 - INT32_MIN is one past it and fails.
    const struct Case {
        const char* name;
        Op op;
        int32_t a, b;
        const char* failure;  // nullptr: the result is `expected`
        int32_t expected;
    } cases[] = {
        {"max + 1", add, INT32_MAX, 1, "32-bit arithmetic overflow", 0},
        {"max + 0", add, INT32_MAX, 0, nullptr, INT32_MAX},
        {"min + -1", add, INT32_MIN, -1, "32-bit arithmetic overflow", 0},
        {"min - 1", sub, INT32_MIN, 1, "32-bit arithmetic overflow", 0},
        {"0 - min", sub, 0, INT32_MIN, "32-bit arithmetic overflow", 0},
        {"-1 - min", sub, -1, INT32_MIN, nullptr, INT32_MAX},
        {"65536 * 65536", mul, 65536, 65536, "32-bit arithmetic overflow", 0},
        {"-1 * max", mul, -1, INT32_MAX, nullptr, -INT32_MAX},
        {"min * -1", mul, INT32_MIN, -1, "32-bit arithmetic overflow", 0},
        {"5 / 0", div, 5, 0, "division by zero", 0},
        {"min / -1", div, INT32_MIN, -1, "32-bit arithmetic overflow", 0},
        {"-7 / 2", div, -7, 2, nullptr, -3},
        {"max += 1", addTo, INT32_MAX, 1, "32-bit arithmetic overflow", 0},
        {"min -= 1", subFrom, INT32_MIN, 1, "32-bit arithmetic overflow", 0},
        {"max *= 2", mulBy, INT32_MAX, 2, "32-bit arithmetic overflow", 0},
        {"6 *= 3", mulBy, 6, 3, nullptr, 18},
        {"-min", negate, INT32_MIN, 0, "32-bit arithmetic overflow", 0},
        {"-max", negate, INT32_MAX, 0, nullptr, -INT32_MAX},
    };
    for (const Case& c : cases) {
        // Attempt turns an overflow inside the operator into an error instead of a wrapped
        // Checked32.
        const ErrorOr<Checked32> result = Attempt([&] { return c.op(c.a, c.b); });
        if (c.failure != nullptr) {
            ASSERT_TRUE(result.IsError()) << c.name;
            EXPECT_EQ(result.Error().sReason, c.failure) << c.name;
        } else {
            ASSERT_FALSE(result.IsError()) << c.name;
            EXPECT_EQ(result.Value().Value(), c.expected) << c.name;
        }
    }
}

TEST(Checked32Test, AFormulaMixesPlainNumbersOnEitherSideAndFailsAsAWhole) {
    // The bottom stack's layout, H - (N - i + 1) * BH, its names checked and given plain numbers.
    const auto top = [](Checked32 H, Checked32 N, Checked32 i, Checked32 BH) {
        // Worked through for top(300, 3, 2, 18): 3 - 2 + 1 = 2, then 2 * 18 = 36, then 300 - 36 =
        // 264.
        return H - (N - i + 1) * BH;
    };
    EXPECT_EQ(top(300, 3, 2, 18).Value(), 264);
    // A plain int may stand on either side of * and -, and the result is still checked.
    EXPECT_EQ((Checked32(300) - 2 * Checked32(18)).Value(), 264);
    EXPECT_EQ((300 - Checked32(18) * 2).Value(), 264);
    EXPECT_TRUE(Checked32(3) < 4 && 4 > Checked32(3) && Checked32(4) == 4);

    // An overflow anywhere in the formula fails the step: no wrapped value reaches the caller.
    int32_t written = 7;
    // 3 - (-1) is fine, but INT32_MAX - (-1) overflows at the first subtraction, so nothing is
    // multiplied or assigned.
    EXPECT_FALSE(Step([&] { written = top(300, INT32_MAX, -1, 18).Value(); }));
    // Here the product 2 * INT32_MAX overflows.
    EXPECT_FALSE(Step([&] { written = top(300, 3, 2, INT32_MAX).Value(); }));
    // Here the last subtraction, INT32_MIN - 36, overflows.
    EXPECT_FALSE(Step([&] { written = top(INT32_MIN, 3, 2, 18).Value(); }));
    EXPECT_EQ(written, 7);

    // Nothing wider goes in, and nothing comes out, without being said.
    static_assert(!std::is_convertible_v<int64_t, Checked32>);
    static_assert(!std::is_convertible_v<double, Checked32>);
    static_assert(!std::is_convertible_v<size_t, Checked32>);
    static_assert(!std::is_convertible_v<Checked32, int32_t>);

    // A compound assignment that overflows leaves the number as it was.
    Checked32 total = INT32_MAX - 1;
    EXPECT_FALSE(Step([&] { total += 2; }));
    // total keeps INT32_MAX - 1 because the failing += never stores a result.
    EXPECT_EQ(total.Value(), INT32_MAX - 1);
}

TEST(RoundingTest, HalvesGoToEvenAndTheRangeIsChecked) {
    const std::pair<double, int32_t> cases[] = {{2.5, 2},  {3.5, 4},  {-2.5, -2},   {0.5, 0},
                                                {1.49, 1}, {1.51, 2}, {119.5, 120}, {120.5, 120}};
    // Ties go to the even neighbour: 2.5 to 2, 3.5 to 4, and both 119.5 and 120.5 to 120.
    for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
    // 3e9 lies above INT32_MAX and NaN has no integer value, so both fail their step.
    EXPECT_FALSE(Step([] { RoundHalfEven(3e9); }));
    EXPECT_FALSE(Step([] { RoundHalfEven(std::nan("")); }));
    // TruncateToInt32 drops the fraction towards zero: -7.9 becomes -7, where rounding would give
    // -8.
    EXPECT_EQ(TruncateToInt32(-7.9), -7);
}

}  // namespace
}  // namespace tavrel
