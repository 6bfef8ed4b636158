#include "cadlink/MessageFilter.h"

#include <gtest/gtest.h>

namespace {

// The answers themselves are checked, on every platform, with the rest of the link's tests;
// here what only COM has: its interfaces and its registration.
TEST(MessageFilter, AnswersOnlyForItsOwnInterfaces) {
    TMessageFilter* filter = TMessageFilter::Create();
    filter->AddRef();
    void* object = nullptr;
    ASSERT_EQ(filter->QueryInterface(IID_IMessageFilter, &object), S_OK);
    EXPECT_EQ(object, static_cast<IMessageFilter*>(filter));
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(filter->QueryInterface(IID_IDispatch, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(filter->Release(), 0u);
}

// A filter that was there before ours, counting its references.
class EarlierFilter : public IMessageFilter {
public:
    ULONG references = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (riid != IID_IUnknown && riid != IID_IMessageFilter) return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override { return 0; }
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override { return static_cast<DWORD>(-1); }
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }
};

TEST(MessageFilter, RevokingPutsTheEarlierFilterBackAndLetsOursGo) {
    EarlierFilter earlier;
    IMessageFilter* none = nullptr;
    ASSERT_EQ(CoRegisterMessageFilter(&earlier, &none), S_OK);
    EXPECT_EQ(none, nullptr);

    TMessageFilter* filter = TMessageFilter::Create();
    EXPECT_EQ(filter->FOldFilter, nullptr);
    filter->RegisterFilter();
    EXPECT_EQ(filter->FOldFilter, &earlier);
    filter->RevokeFilter();

    IMessageFilter* current = nullptr;
    CoRegisterMessageFilter(nullptr, &current);
    EXPECT_EQ(current, &earlier);
    if (current) current->Release();
    // Ours is gone, and with it the reference it held on the earlier filter.
    EXPECT_EQ(earlier.references, 1u);
}

}  // namespace
