/*
 * Translates values in both directions between Variant and COM's VARIANT. ToVariant chooses by the
 * C++ type held and hands text, arrays and objects to helpers that allocate or add a reference,
 * which the VARIANT then owns until it is cleared. FromVariant chooses by the type tag and copies
 * what it reads, so the source can be cleared afterwards. Kinds outside these sets end in a type
 * mismatch error.
 */
#include "VariantConversion.h"

#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "DispatchObject.h"
#include "WideText.h"

namespace {

// The error's subject is the tag in decimal: a two-dimensional array of doubles reports 8192 + 5,
// so "8197".
AutomationError Mismatch(VARTYPE type) {
    return AutomationError(automation_code::kTypeMismatch, AutomationFailure::UnsupportedVariantType,
                           std::to_string(type));
}

// The caller owns the BSTR. Its length is passed explicitly, so a null character inside the text
// does not cut it short.
BSTR NewBstr(const std::string& text) {
    const std::wstring wide = WideFromUtf8(text);
    BSTR bstr = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!bstr) throw AutomationError(static_cast<std::int32_t>(E_OUTOFMEMORY), AutomationFailure::NoMemoryForText);
    return bstr;
}

SAFEARRAY* NewDoubleArray(const std::vector<double>& numbers) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(numbers.size()));
    if (!array) throw AutomationError(static_cast<std::int32_t>(E_OUTOFMEMORY), AutomationFailure::NoMemoryForArray);
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    // An empty vector may have a null data pointer, which memcpy must not be given; the result is
    // then an array of no elements.
    if (!numbers.empty()) std::memcpy(data, numbers.data(), numbers.size() * sizeof(double));
    SafeArrayUnaccessData(array);
    return array;
}

// 2147483647 still goes as VT_I4, 2147483648 as VT_I8.
void SetInteger(std::int64_t number, VARIANT& to) {
    if (number >= std::numeric_limits<LONG>::min() && number <= std::numeric_limits<LONG>::max()) {
        to.vt = VT_I4;
        to.lVal = static_cast<LONG>(number);
    } else {
        to.vt = VT_I8;
        to.llVal = number;
    }
}

// A null reference becomes VT_DISPATCH with a null pointer, COM's Nothing. Other objects must be
// DispatchObjects, since only those have an IDispatch to pass on.
void SetObject(const AutomationRef& object, VARIANT& to) {
    IDispatch* dispatch = nullptr;
    if (object) {
        auto* remote = dynamic_cast<DispatchObject*>(object.get());
        if (!remote) throw AutomationError(automation_code::kTypeMismatch, AutomationFailure::NotComObject);
        dispatch = remote->Dispatch();
        // Clearing the VARIANT releases the pointer, so it needs a reference of its own.
        dispatch->AddRef();
    }
    to.vt = VT_DISPATCH;
    to.pdispVal = dispatch;
}

// Empty means "not an integer kind", which lets callers go on to try other types; it is not an
// error.
std::optional<std::int64_t> IntegerOf(const VARIANT& from) {
    switch (from.vt) {
    case VT_I1: return std::int64_t{from.cVal};
    case VT_I2: return std::int64_t{from.iVal};
    case VT_I4: return std::int64_t{from.lVal};
    case VT_INT: return std::int64_t{from.intVal};
    case VT_I8: return std::int64_t{from.llVal};
    case VT_UI1: return std::int64_t{from.bVal};
    case VT_UI2: return std::int64_t{from.uiVal};
    case VT_UI4: return std::int64_t{from.ulVal};
    case VT_UINT: return std::int64_t{from.uintVal};
    case VT_UI8:
        // Values from 9223372036854775808 up would turn negative in the cast, so they are refused.
        if (from.ullVal > static_cast<ULONGLONG>(std::numeric_limits<std::int64_t>::max())) throw Mismatch(from.vt);
        return static_cast<std::int64_t>(from.ullVal);
    default: return std::nullopt;
    }
}

// Reads one array element. Empty, boolean and text elements throw, so one of them fails the whole
// array rather than counting as zero.
double NumberOf(const VARIANT& element) {
    if (element.vt == VT_R8) return element.dblVal;
    if (element.vt == VT_R4) return element.fltVal;
    if (auto integer = IntegerOf(element)) return static_cast<double>(*integer);
    throw Mismatch(element.vt);
}

// Both element kinds in which servers hand back points: doubles, or variants holding numbers.
std::vector<double> NumbersOf(const VARIANT& from) {
    SAFEARRAY* array = from.parray;
    const VARTYPE element = from.vt & VT_TYPEMASK;
    // Comparing the whole tag also rejects arrays passed by reference, whose data does not sit in
    // parray.
    const bool known = from.vt == (VT_ARRAY | VT_R8) || from.vt == (VT_ARRAY | VT_VARIANT);
    if (!known || !array || SafeArrayGetDim(array) != 1) throw Mismatch(from.vt);
    // Bounds are inclusive and need not start at 0: 1 to 3 gives three numbers. An empty array has
    // its upper bound one below the lower, so the loop does not run.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    std::vector<double> numbers;
    for (LONG i = lower; i <= upper; ++i) {
        if (element == VT_R8) {
            double number = 0;
            SafeArrayGetElement(array, &i, &number);
            numbers.push_back(number);
        } else {
            // A fresh item each round: SafeArrayGetElement copies the element into it, and the
            // destructor frees that copy, even when NumberOf throws.
            OwnedVariant item;
            SafeArrayGetElement(array, &i, &item.value);
            numbers.push_back(NumberOf(item.value));
        }
    }
    return numbers;
}

Variant ObjectOf(IDispatch* dispatch) {
    // A missing object (Nothing) is no object: the caller's type check then fails cleanly.
    if (!dispatch) return std::monostate{};
    return AutomationRef(std::make_shared<DispatchObject>(dispatch));
}

}  // namespace

void ToVariant(const Variant& from, VARIANT& to) {
    std::visit(
        [&to](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                to.vt = VT_EMPTY;
            } else if constexpr (std::is_same_v<T, OptionalArgument>) {
                // COM's marker for an optional argument left out, which differs from passing an
                // empty value.
                to.vt = VT_ERROR;
                to.scode = DISP_E_PARAMNOTFOUND;
            } else if constexpr (std::is_same_v<T, bool>) {
                to.vt = VT_BOOL;
                to.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                SetInteger(value, to);
            } else if constexpr (std::is_same_v<T, double>) {
                to.vt = VT_R8;
                to.dblVal = value;
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The value is made before the tag is set: if NewBstr throws, the VARIANT is still
                // empty and clearing it frees nothing. The array branch keeps the same order.
                to.bstrVal = NewBstr(value);
                to.vt = VT_BSTR;
            } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                to.parray = NewDoubleArray(value);
                to.vt = VT_ARRAY | VT_R8;
            } else {
                SetObject(value, to);
            }
        },
        from);
}

Variant FromVariant(const VARIANT& from) {
    // Must come first: an array's tag combines the flag with the element type and would match no
    // case below.
    if (from.vt & VT_ARRAY) return NumbersOf(from);
    if (auto integer = IntegerOf(from)) return *integer;
    switch (from.vt) {
    case VT_EMPTY:
    case VT_NULL: return std::monostate{};
    case VT_ERROR:
        if (from.scode == DISP_E_PARAMNOTFOUND) return OptionalArgument{};
        throw Mismatch(from.vt);
    case VT_BOOL: return from.boolVal != VARIANT_FALSE;
    case VT_R4: return double{from.fltVal};
    case VT_R8: return from.dblVal;
    // A null BSTR is COM's other way to write empty text.
    case VT_BSTR: return from.bstrVal ? Utf8FromWide({from.bstrVal, SysStringLen(from.bstrVal)}) : std::string();
    case VT_DISPATCH: return ObjectOf(from.pdispVal);
    default: throw Mismatch(from.vt);
    }
}
