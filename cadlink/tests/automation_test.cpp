/*
 * Checks how the typed invoke helpers convert a member's result, using an object that gives the
 * same answer whatever is called on it. The cases cover matching types, integers read as truth
 * values, and results that must raise a type mismatch.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cadlink/Automation.h"
#include "testsupport/AutomationErrorCode.h"

namespace {

// Answers every member with the one value it was given.
class ConstantObject : public AutomationObject {
public:
    explicit ConstantObject(Variant value) : value_(std::move(value)) {}
    Variant Invoke(const std::string&, const std::vector<Variant>&) override { return value_; }

private:
    Variant value_;
};

TEST(InvokeHelpers, ReturnTheExpectedType) {
    auto object = std::make_shared<ConstantObject>(std::int64_t{7});
    // The holder returns a reference to object, so the comparison below checks identity, not just
    // that some object came back.
    ConstantObject holder{AutomationRef(object)};
    EXPECT_EQ(InvokeObject(holder, "Any"), object);
    ConstantObject flag{true};
    EXPECT_TRUE(InvokeBool(flag, "Any"));
    ConstantObject number{std::int64_t{-3}};
    EXPECT_EQ(InvokeInteger(number, "Any"), -3);
}

TEST(InvokeHelpers, IntegerFlagsCountAsTruthValues) {
    // COM's VARIANT_TRUE is -1, so a test for exactly 1 would misread it.
    ConstantObject zero{std::int64_t{0}}, minusOne{std::int64_t{-1}};
    EXPECT_FALSE(InvokeBool(zero, "IsQuiescent"));
    EXPECT_TRUE(InvokeBool(minusOne, "IsQuiescent"));
}

TEST(InvokeHelpers, AWrongResultTypeIsATypeMismatch) {
    // Near misses: "1" isn't parsed, 2.0 isn't narrowed to an integer though it is whole, and a
    // null reference is refused like an empty result.
    ConstantObject empty{std::monostate{}}, text{std::string("1")}, number{2.0}, nullObject{AutomationRef()};
    EXPECT_EQ(ErrorCodeOf([&] { InvokeObject(empty, "ActiveDocument"); }), automation_code::kTypeMismatch);
    EXPECT_EQ(ErrorCodeOf([&] { InvokeObject(nullObject, "ActiveDocument"); }), automation_code::kTypeMismatch);
    EXPECT_EQ(ErrorCodeOf([&] { InvokeBool(text, "IsQuiescent"); }), automation_code::kTypeMismatch);
    EXPECT_EQ(ErrorCodeOf([&] { InvokeInteger(number, "HWND"); }), automation_code::kTypeMismatch);
}

}  // namespace
