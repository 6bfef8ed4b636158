/*
 * Carries a late-bound call from a member's name to the derived object's Call. GetIDsOfNames turns
 * the name into an id, and Invoke checks the id, the call type and the arguments before passing on
 * the index. Lifetime is by reference count, starting at one for the creator.
 */
#include "FakeDispatch.h"

HRESULT STDMETHODCALLTYPE FakeDispatch::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE FakeDispatch::AddRef() { return ++refCount_; }

ULONG STDMETHODCALLTYPE FakeDispatch::Release() {
    // The count is kept in a local because the object's fields are gone after the delete.
    const ULONG count = --refCount_;
    if (count == 0) delete this;
    return count;
}

HRESULT STDMETHODCALLTYPE FakeDispatch::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeDispatch::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE FakeDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
        // Ids are the index plus one, since 0 is DISPID_VALUE, the default member: the first
        // member gets 1 and Invoke takes the one off again.
        ids[i] = DISPID_UNKNOWN;
        for (std::size_t m = 0; m < members_.size(); ++m)
            if (CompareStringOrdinal(names[i], -1, members_[m].name.c_str(), -1, TRUE) == CSTR_EQUAL)
                ids[i] = static_cast<DISPID>(m + 1);
        // One unknown name fails the whole call, though the other ids are still filled in.
        if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
    }
    return result;
}

HRESULT STDMETHODCALLTYPE FakeDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                               VARIANT* result, EXCEPINFO* exception, UINT*) {
    if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
    const FakeMember& member = members_[static_cast<std::size_t>(id - 1)];
    // A caller may offer both method and property get (as late-bound clients do); the member
    // takes the call only when its own kind is among them.
    const WORD own = member.kind == FakeMember::Kind::Method ? DISPATCH_METHOD : DISPATCH_PROPERTYGET;
    if ((flags & own) == 0) return DISP_E_MEMBERNOTFOUND;
    if (parameters->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if (member.kind == FakeMember::Kind::Property && parameters->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    return Call(static_cast<std::size_t>(id - 1), *parameters, result, exception);
}

void ReturnObject(IDispatch* object, VARIANT* result) {
    // Without a place for the result no reference is added, as nobody would release it.
    if (!result) return;
    object->AddRef();
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
}
