#pragma once
// A minimal IDispatch for the fake CAD's objects: members are looked up by name (without
// regard to case, as automation clients expect) and dispatched to Call by their index. As a
// CAD's own IDispatch, it refuses a call whose call-type flags do not fit the member: a
// property read with DISPATCH_METHOD alone, a method called as a property, any property put.
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

struct FakeMember {
    enum class Kind { Method, Property };  // properties are read-only
    std::wstring name;
    Kind kind;
};

class FakeDispatch : public IDispatch {
public:
    explicit FakeDispatch(std::vector<FakeMember> members) : members_(std::move(members)) {}
    virtual ~FakeDispatch() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO* exception, UINT* badArgument) override;

protected:
    // parameters.rgvarg holds the arguments last one first.
    virtual HRESULT Call(std::size_t member, const DISPPARAMS& parameters, VARIANT* result, EXCEPINFO* exception) = 0;

private:
    std::vector<FakeMember> members_;
    ULONG refCount_ = 1;
};

// Hands an object out as a call's result, with a reference for the caller.
void ReturnObject(IDispatch* object, VARIANT* result);
