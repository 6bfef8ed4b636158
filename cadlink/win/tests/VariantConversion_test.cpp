/*
 * Checks the conversion between COM VARIANTs and the program's own Variant values in both
 * directions. The cases for FromVariant sit in tables: each entry fills a fresh OwnedVariant, and
 * a loop then converts it and either compares the result or expects an AutomationError with the
 * type mismatch code. ToVariant is checked by reading the fields of the VARIANT that it filled,
 * and for a point by converting it back. Two helpers build the arrays that the table entries store
 * in their VARIANTs.
 */
#include "VariantConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "DispatchObject.h"

namespace {

// The vector's lower bound is 1, so index starts there too: three numbers sit at 1, 2 and 3, and
// index 0 does not exist.
SAFEARRAY* DoubleArray(std::initializer_list<double> numbers) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 1, static_cast<ULONG>(numbers.size()));
    LONG index = 1;
    for (double number : numbers) {
        SafeArrayPutElement(array, &index, &number);
        ++index;
    }
    return array;
}

// Unlike DoubleArray, the lower bound here is 0, so the two helpers together cover both common
// bounds.
SAFEARRAY* VariantArray(std::initializer_list<std::function<void(VARIANT&)>> fills) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(fills.size()));
    LONG index = 0;
    for (const auto& fill : fills) {
        OwnedVariant item;
        fill(item.value);
        // SafeArrayPutElement stores a copy of the VARIANT, text included, so item can end with
        // each round of the loop.
        SafeArrayPutElement(array, &index, &item.value);
        ++index;
    }
    return array;
}

struct FromCase {
    const char* name;
    std::function<void(VARIANT&)> fill;
    // Left empty and not looked at in the table of unusable results, where a conversion must
    // throw.
    Variant expected;
};

TEST(VariantConversion, ResultsBecomeOurValues) {
    const FromCase cases[] = {
        {"empty", [](VARIANT& v) { v.vt = VT_EMPTY; }, std::monostate{}},
        {"bool true",
         [](VARIANT& v) {
             v.vt = VT_BOOL;
             v.boolVal = VARIANT_TRUE;
         },
         true},
        {"bool false",
         [](VARIANT& v) {
             v.vt = VT_BOOL;
             v.boolVal = VARIANT_FALSE;
         },
         false},
        {"short",
         [](VARIANT& v) {
             v.vt = VT_I2;
             v.iVal = -5;
         },
         std::int64_t{-5}},
        {"long",
         [](VARIANT& v) {
             v.vt = VT_I4;
             v.lVal = -70000;
         },
         std::int64_t{-70000}},
        {"64-bit",
         [](VARIANT& v) {
             v.vt = VT_I8;
             // Needs more than 32 bits: cut to its low half it would come out as 0x456789AB.
             v.llVal = 0x123456789AB;
         },
         std::int64_t{0x123456789AB}},
        {"unsigned byte",
         [](VARIANT& v) {
             v.vt = VT_UI1;
             // Above 127, so that reading the byte as signed would show, as -56.
             v.bVal = 200;
         },
         std::int64_t{200}},
        {"unsigned long",
         [](VARIANT& v) {
             v.vt = VT_UI4;
             // Above the signed 32-bit range: read as a signed long it would be -294967296.
             v.ulVal = 4000000000u;
         },
         std::int64_t{4000000000}},
        {"double",
         [](VARIANT& v) {
             v.vt = VT_R8;
             v.dblVal = -0.1;
         },
         -0.1},
        {"text",
         [](VARIANT& v) {
             v.vt = VT_BSTR;
             // Holds characters outside ASCII and ends in a carriage return, so both a wrong code
             // page and trimming would show.
             v.bstrVal = SysAllocString(L"平面 ü\r");
         },
         std::string("平面 ü\r")},
        {"null text",
         [](VARIANT& v) {
             v.vt = VT_BSTR;
             // By COM convention a null BSTR is the same as an empty text, so this is a text
             // result and not an empty value.
             v.bstrVal = nullptr;
         },
         std::string()},
        {"no object",
         [](VARIANT& v) {
             v.vt = VT_DISPATCH;
             v.pdispVal = nullptr;
         },
         std::monostate{}},
        {"doubles from index 1",
         [](VARIANT& v) {
             v.vt = VT_ARRAY | VT_R8;
             // A reader that assumes lower bound 0 fails here; the bound has to come from the
             // array itself.
             v.parray = DoubleArray({1.5, -2, 3e9});
         },
         std::vector<double>{1.5, -2, 3e9}},
        {"variants of numbers",
         [](VARIANT& v) {
             v.vt = VT_ARRAY | VT_VARIANT;
             // Mixed number types within one array must all widen to double, and the order must
             // stay.
             v.parray = VariantArray({[](VARIANT& e) {
                                          e.vt = VT_R8;
                                          e.dblVal = 0.25;
                                      },
                                      [](VARIANT& e) {
                                          e.vt = VT_I4;
                                          e.lVal = 7;
                                      },
                                      [](VARIANT& e) {
                                          e.vt = VT_I2;
                                          e.iVal = -3;
                                      }});
         },
         std::vector<double>{0.25, 7, -3}},
    };
    for (const FromCase& c : cases) {
        OwnedVariant value;
        c.fill(value.value);
        EXPECT_EQ(FromVariant(value.value), c.expected) << c.name;
    }
}

TEST(VariantConversion, UnusableResultsAreTypeMismatches) {
    const FromCase cases[] = {
        {"date",
         [](VARIANT& v) {
             v.vt = VT_DATE;
             // A VARIANT keeps a date as a double, so this shows that the type tag decides and the
             // date does not slip through as the number 45000.
             v.date = 45000;
         },
         {}},
        {"unsigned 64-bit beyond the signed range",
         [](VARIANT& v) {
             v.vt = VT_UI8;
             // A plain cast to the signed 64-bit type would turn this value into -1.
             v.ullVal = std::numeric_limits<ULONGLONG>::max();
         },
         {}},
        {"text inside a point",
         [](VARIANT& v) {
             v.vt = VT_ARRAY | VT_VARIANT;
             v.parray = VariantArray({[](VARIANT& e) {
                 e.vt = VT_BSTR;
                 // The text looks like a number, yet it must not be parsed into a coordinate.
                 e.bstrVal = SysAllocString(L"1");
             }});
         },
         {}},
        {"array of texts",
         [](VARIANT& v) {
             v.vt = VT_ARRAY | VT_BSTR;
             v.parray = SafeArrayCreateVector(VT_BSTR, 0, 1);
         },
         {}},
    };
    for (const FromCase& c : cases) {
        OwnedVariant value;
        c.fill(value.value);
        try {
            FromVariant(value.value);
            // Reached only when FromVariant returns; the failure is recorded and the loop goes on
            // with the remaining cases.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const AutomationError& error) {
            EXPECT_EQ(error.code(), automation_code::kTypeMismatch) << c.name;
        }
    }
}

// Takes the length from the BSTR itself and not from a terminator, so text after an embedded null
// would count in the comparison.
std::wstring TextOf(const VARIANT& value) { return {value.bstrVal, SysStringLen(value.bstrVal)}; }

TEST(VariantConversion, ArgumentsBecomeWhatServersExpect) {
    OwnedVariant marker, small, large, text, flag, point;
    ToVariant(OptionalArgument{}, marker.value);
    // The two numbers lie on either side of a limit: -2147483648 is the lowest value that fits
    // VT_I4, while 2147483648 is one above the highest and needs VT_I8.
    ToVariant(std::int64_t{-2147483648LL}, small.value);
    ToVariant(std::int64_t{2147483648LL}, large.value);
    ToVariant(std::string("DXFOUT C:\\図面\\a.dxf\rO P \r"), text.value);
    ToVariant(true, flag.value);
    ToVariant(std::vector<double>{1, 2, 3.5}, point.value);

    EXPECT_EQ(marker.value.vt, VT_ERROR);
    EXPECT_EQ(marker.value.scode, DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(small.value.vt, VT_I4);
    // Written as a subtraction because 2147483648 does not fit a LONG, so the lowest value has no
    // direct literal.
    EXPECT_EQ(small.value.lVal, -2147483647L - 1);
    EXPECT_EQ(large.value.vt, VT_I8);
    EXPECT_EQ(large.value.llVal, 2147483648LL);
    // Stops the test on another type, since TextOf would then read the wrong member of the union.
    ASSERT_EQ(text.value.vt, VT_BSTR);
    EXPECT_EQ(TextOf(text.value), L"DXFOUT C:\\図面\\a.dxf\rO P \r");
    EXPECT_EQ(flag.value.vt, VT_BOOL);
    EXPECT_EQ(flag.value.boolVal, VARIANT_TRUE);
    EXPECT_EQ(FromVariant(point.value), Variant(std::vector<double>{1, 2, 3.5}));
}

TEST(VariantConversion, TextThatIsNotUtf8IsRefusedRatherThanMangled) {
    OwnedVariant text;
    try {
        // The bytes FF and FE occur in no valid UTF-8 text.
        ToVariant(std::string("SELECT \xFF\xFE"), text.value);
        FAIL() << "accepted";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kTypeMismatch);
    }
    // The refusal must leave the VARIANT empty, without a half-converted text in it.
    EXPECT_EQ(text.value.vt, VT_EMPTY);
}

// An object that is not a COM object cannot be handed to a COM server.
TEST(VariantConversion, OnlyComObjectsCanBeArguments) {
    // Invoke is defined only to make the class concrete; the test is about the object's type, not
    // about calling it.
    struct LocalObject : AutomationObject {
        Variant Invoke(const std::string&, const std::vector<Variant>&) override { return {}; }
    };
    OwnedVariant value;
    EXPECT_THROW(ToVariant(AutomationRef(std::make_shared<LocalObject>()), value.value), AutomationError);
}

}  // namespace
