// The COM link against a real second process: the fake CAD server.
#include "cadlink/Connection.h"

#include <gtest/gtest.h>

#include "DispatchObject.h"
#include "fakecad/FakeCadProcess.h"
#include "cadlink/MessageFilter.h"
#include "VariantConversion.h"
#include "WideText.h"

namespace {

using Records = std::vector<LogRecord>;

// The code of the AutomationError that call throws; 0 when it throws none.
template <typename Call>
std::int32_t CallErrorCode(Call call) {
    try {
        call();
    } catch (const AutomationError& error) {
        return error.code();
    }
    return 0;
}

// For what the other process does in its own time: asks again until it holds, for at most ten
// seconds (a bound against hanging, not a measure of speed).
template <typename Condition>
bool Eventually(Condition condition) {
    for (int round = 0; round < 1000; ++round) {
        if (condition()) return true;
        Sleep(10);
    }
    return condition();
}

class MessagesShown {
public:
    MessagesShown() {
        SetConnectionMessageHandler([this](const std::string& text) { texts.push_back(text); });
    }
    ~MessagesShown() { SetConnectionMessageHandler(nullptr); }
    std::vector<std::string> texts;
};

TEST(ComConnection, CallsReachTheCadByName) {
    FakeCadProcess cad;
    MessagesShown messages;
    EXPECT_TRUE(IsTargetCADActive(cad.ProgId()));
    EXPECT_TRUE(messages.texts.empty());

    AutomationRef application = RunningCadObject(cad.ProgId());
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    const std::string commands[] = {"LASTPOINT 123,456,789 ", "(command \"SELECT\")\r",
                                    "DXFOUT Z:\\図面\\平面 ü.dxf\rO P \rV 2000 16\r"};
    for (const std::string& command : commands) document->Invoke("SendCommand", {command});

    // Compared with texts written as UTF-16 here, not converted back by our own code.
    EXPECT_EQ(cad.Log(), (Records{{L"SendCommand", L"LASTPOINT 123,456,789 "},
                                  {L"SendCommand", L"(command \"SELECT\")\r"},
                                  {L"SendCommand", L"DXFOUT Z:\\図面\\平面 ü.dxf\rO P \rV 2000 16\r"}}));
}

TEST(ComConnection, UnknownMemberIsAnAutomationError) {
    FakeCadProcess cad;
    AutomationRef application = RunningCadObject(cad.ProgId());
    try {
        application->Invoke("NoSuchMember");
        FAIL() << "no error";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kUnknownName);
        EXPECT_NE(std::string(error.what()).find("NoSuchMember"), std::string::npos) << error.what();
    }
}

TEST(ComConnection, PickedPointArrivesWithTheArgumentLeftOut) {
    FakeCadProcess cad;
    AutomationRef application = RunningCadObject(cad.ProgId());
    AutomationRef utility = InvokeObject(*InvokeObject(*application, "ActiveDocument"), "Utility");
    // The server answers a type mismatch unless the point argument is the left-out marker.
    const Variant point = utility->Invoke("GetPoint", {OptionalArgument{}, std::string("基点を指示してください")});
    EXPECT_EQ(point, Variant(std::vector<double>(std::begin(kPickedPoint), std::end(kPickedPoint))));
    EXPECT_EQ(cad.Log(), (Records{{L"GetPoint", L"基点を指示してください"}}));
}

TEST(ComConnection, CancelledPickFailsWithTheCadsOwnText) {
    FakeCadProcess cad({.cancelPick = true});
    AutomationRef application = RunningCadObject(cad.ProgId());
    AutomationRef utility = InvokeObject(*InvokeObject(*application, "ActiveDocument"), "Utility");
    try {
        utility->Invoke("GetPoint", {OptionalArgument{}, std::string("点")});
        FAIL() << "no error";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kException);
        EXPECT_NE(std::string(error.what()).find(Utf8FromWide(kCancelDescription)), std::string::npos) << error.what();
    }
}

TEST(ComConnection, OutrightRejectionReachesTheCaller) {
    FakeCadProcess cad({.rejectCalls = true});
    TMessageFilter* filter = TMessageFilter::Create();
    filter->RegisterFilter();
    AutomationRef application = RunningCadObject(cad.ProgId());
    try {
        application->Invoke("ActiveDocument");
        ADD_FAILURE() << "no error";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.code(), automation_code::kCallRejected);
    }
    filter->RevokeFilter();
}

// Each kind of CAD answers only its own state member; polling another one fails.
TEST(ComConnection, WaitPollsTheStateMemberOfTheCadsKind) {
    const FakeCadKind kinds[] = {FakeCadKind::Other, FakeCadKind::Auto, FakeCadKind::GcadBelow24, FakeCadKind::Gcad24On,
                                 FakeCadKind::Zwcad};
    for (const FakeCadKind kind : kinds) {
        FakeCadProcess cad({.busyPolls = 1, .kind = kind});
        SCOPED_TRACE(cad.ProgId());
        AutomationRef application = RunningCadObject(cad.ProgId());
        WaitCADQuiescent(cad.ProgId(), *application, 10);
        const std::wstring state = cad.StateMember();
        EXPECT_EQ(cad.Log(), (Records{{state, L""}, {L"IsQuiescent", L""}, {state, L""}, {L"IsQuiescent", L""}}));
        for (const char* other : {"GetAcadState", "GetGcadState", "GetZcadState"}) {
            if (Utf8FromWide(state) == other) continue;
            EXPECT_EQ(CallErrorCode([&] { application->Invoke(other); }), automation_code::kUnknownName) << other;
        }
    }
}

// A CAD answers as its type library says: a property to a property get, a method to a method
// call. Late-bound callers offer both at once; the link's calls pass only because it does.
TEST(ComConnection, FakeCadRefusesCallsOfTheWrongType) {
    FakeCadProcess cad;
    AutomationRef application = RunningCadObject(cad.ProgId());
    IDispatch* dispatch = dynamic_cast<DispatchObject&>(*application).Dispatch();
    const struct {
        const wchar_t* member;
        WORD flags;
        HRESULT expected;
    } cases[] = {
        {L"ActiveDocument", DISPATCH_PROPERTYGET, S_OK},
        {L"ActiveDocument", DISPATCH_METHOD | DISPATCH_PROPERTYGET, S_OK},
        {L"ActiveDocument", DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND},
        {L"HWND", DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND},
        {L"HWND", DISPATCH_PROPERTYPUT, DISP_E_MEMBERNOTFOUND},
        {L"GetAcadState", DISPATCH_METHOD, S_OK},
        {L"GetAcadState", DISPATCH_METHOD | DISPATCH_PROPERTYGET, S_OK},
        {L"GetAcadState", DISPATCH_PROPERTYGET, DISP_E_MEMBERNOTFOUND},
    };
    for (const auto& c : cases) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(c.member)};
        DISPID id = DISPID_UNKNOWN;
        ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        DISPPARAMS none{};
        OwnedVariant result;
        EXPECT_EQ(dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, c.flags, &none, &result.value, nullptr, nullptr),
                  c.expected)
            << Utf8FromWide(c.member) << " flags " << c.flags;
    }
}

// CADs hand out their window as a 32-bit integer; with bit 31 set it is negative. The link
// must still restore and bring forward that very window and send it the Escape.
TEST(ComConnection, CadWindowFromA32BitHandleIsTheCadsWindow) {
    for (const bool bit31 : {false, true}) {
        SCOPED_TRACE(bit31 ? "handle with bit 31" : "ordinary handle");
        FakeCadProcess cad({.highWindowHandle = bit31});
        AutomationRef application = RunningCadObject(cad.ProgId());
        const WindowHandle window = InvokeInteger(*application, "HWND");
        EXPECT_EQ(window < 0, bit31) << window;

        const HWND hwnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(window));
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        ASSERT_EQ(owner, cad.ProcessId());
        ShowWindow(hwnd, SW_MINIMIZE);
        ASSERT_TRUE(CurrentPlatform().IsIconic(window));

        BringCadWindowToFront(window);

        EXPECT_FALSE(IsIconic(hwnd));
        EXPECT_EQ(GetForegroundWindow(), hwnd);
        EXPECT_TRUE(Eventually([&] { return cad.EscapesReceived() == 1; })) << cad.EscapesReceived();
    }
}

// With no drawing open the CAD has no document to give: a plain error, nothing sent.
TEST(ComConnection, NoDrawingOpenIsAnErrorAboutTheDocument) {
    FakeCadProcess cad({.noDrawing = true});
    AutomationRef application = RunningCadObject(cad.ProgId());
    try {
        InvokeObject(*application, "ActiveDocument");
        FAIL() << "no error";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.failure(), AutomationFailure::ResultNotObject);
        EXPECT_EQ(error.subject(), "ActiveDocument");
    }
}

// A CAD that has gone, whether it died between two calls or inside one, leaves the link
// disconnected; the next call says so instead of hanging or failing obscurely.
TEST(ComConnection, DeadCadLeavesTheLinkDisconnected) {
    {
        SCOPED_TRACE("killed between calls");
        FakeCadProcess cad;
        AutomationRef application = RunningCadObject(cad.ProgId());
        AutomationRef document = InvokeObject(*application, "ActiveDocument");
        cad.Kill();
        EXPECT_EQ(CallErrorCode([&] { document->Invoke("SendCommand", {std::string("LINE ")}); }),
                  automation_code::kDisconnected);
        EXPECT_EQ(CallErrorCode([&] { application->Invoke("HWND"); }), automation_code::kDisconnected);
    }
    {
        SCOPED_TRACE("died inside a call");
        FakeCadProcess cad({.dieIn = L"IsQuiescent"});
        AutomationRef application = RunningCadObject(cad.ProgId());
        EXPECT_EQ(CallErrorCode([&] { WaitCADQuiescent(cad.ProgId(), *application, 10); }),
                  automation_code::kDisconnected);
        EXPECT_TRUE(cad.HasEnded());
        EXPECT_EQ(CallErrorCode([&] { application->Invoke("HWND"); }), automation_code::kDisconnected);
    }
}

TEST(ComConnection, UnregisteredProgIdIsReportedOnce) {
    MessagesShown messages;
    const struct {
        std::string progId;
        std::string message;
    } cases[] = {
        {"ZepraTest.NotRegistered", "ProgID（クラス文字列）: \"ZepraTest.NotRegistered\" は無効です．"},
        {"", "ProgID（クラス文字列）: \"\" は無効です．"},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        EXPECT_FALSE(CurrentPlatform().ClassFromProgID(c.progId)) << c.progId;
        EXPECT_FALSE(IsTargetCADActive(c.progId)) << c.progId;
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
    }
}

TEST(ComConnection, RegisteredButNotRunningIsQuietlyInactive) {
    FakeCadClass registered;
    registered.Register();
    MessagesShown messages;
    const std::optional<std::string> classId = CurrentPlatform().ClassFromProgID(registered.ProgId());
    ASSERT_TRUE(classId);
    EXPECT_EQ(*classId, Utf8FromWide(registered.ClassId()));
    EXPECT_EQ(CurrentPlatform().ActiveObject(*classId), nullptr);
    EXPECT_FALSE(IsTargetCADActive(registered.ProgId()));
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
