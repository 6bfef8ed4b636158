/*
 * Carries a call by member name to an IDispatch and brings the answer back as a Variant. Each call
 * resolves the name to an id, fills the arguments, invokes and converts the result; a failure at
 * any step throws, and the owned variants still clear themselves. One COM reference is held for
 * the object's whole life.
 */
#include "DispatchObject.h"

#include "ComError.h"
#include "VariantConversion.h"
#include "WideText.h"

DispatchObject::DispatchObject(IDispatch* dispatch) : dispatch_(dispatch) { dispatch_->AddRef(); }

DispatchObject::~DispatchObject() { dispatch_->Release(); }

DISPID DispatchObject::MemberId(const std::string& member) {
    std::wstring name = WideFromUtf8(member);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT result = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(result)) throw ComError(result, member);
    return id;
}

Variant DispatchObject::Invoke(const std::string& member, const std::vector<Variant>& args) {
    const DISPID id = MemberId(member);
    // IDispatch takes the arguments last one first.
    const std::size_t count = args.size();
    OwnedVariantList arguments(count);
    // With three arguments, args[0] lands in items[2] and args[2] in items[0].
    for (std::size_t i = 0; i < count; ++i) ToVariant(args[i], arguments.items[count - 1 - i]);
    DISPPARAMS parameters{arguments.items.data(), nullptr, static_cast<UINT>(count), 0};

    OwnedVariant result;
    EXCEPINFO exception{};
    UINT badArgument = 0;
    const HRESULT code = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                           &parameters, &result.value, &exception, &badArgument);
    if (FAILED(code)) throw InvokeError(code, member, exception);
    return FromVariant(result.value);
}
