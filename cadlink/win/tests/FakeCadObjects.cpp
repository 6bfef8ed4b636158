/*
 * Answers the automation calls of a client as the script in FakeCadState dictates, and logs those
 * that tests look at. Invoke hands each call to an object's Call with the member's index in the
 * list given to its constructor, so the order of that list and the tests on the index must change
 * together. All objects refer to one FakeCadState, through which a SendCommand changes the
 * previous set that later exports write. That state and its log must outlive every object.
 */
#include "FakeCadObjects.h"

#include <oleauto.h>

#include "FakeCadDxfOut.h"

namespace {

using Kind = FakeMember::Kind;

// Reads bstrVal without looking at vt, so callers check for VT_BSTR first. A null BSTR is a valid
// empty string in COM and must not reach the wstring constructor.
std::wstring TextOf(const VARIANT& value) { return value.bstrVal ? std::wstring(value.bstrVal) : std::wstring(); }

// Every call of a member passes here: a CAD scripted to die in it ends at once, without
// answering, as a crashing CAD does.
void Enter(const FakeCadState& state, const std::wstring& member) {
    // Called ahead of the log write, so the call that kills the process leaves no record. An empty
    // dieIn matches none of the fixed member names.
    if (member == state.script.dieIn) TerminateProcess(GetCurrentProcess(), 3);
}

class StateObject : public FakeDispatch {
public:
    explicit StateObject(FakeCadState& state) : FakeDispatch({{L"IsQuiescent", Kind::Property}}), state_(state) {}

protected:
    HRESULT Call(std::size_t, const DISPPARAMS&, VARIANT* result, EXCEPINFO*) override {
        Enter(state_, L"IsQuiescent");
        state_.log->Write(L"IsQuiescent", L"");
        // With busyPolls at 2 the answers are false, false, then true from there on. The count
        // lives in the shared state because each call of the state member creates a new
        // StateObject, which has to carry on where the last one stopped.
        const bool idle = state_.script.busyPolls <= 0;
        if (!idle) --state_.script.busyPolls;
        if (result) {
            result->vt = VT_BOOL;
            result->boolVal = idle ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    }

private:
    FakeCadState& state_;
};

class UtilityObject : public FakeDispatch {
public:
    explicit UtilityObject(FakeCadState& state) : FakeDispatch({{L"GetPoint", Kind::Method}}), state_(state) {}

protected:
    // GetPoint(point, prompt): the point must be left out, as the caller has none to give.
    HRESULT Call(std::size_t, const DISPPARAMS& parameters, VARIANT* result, EXCEPINFO* exception) override {
        Enter(state_, L"GetPoint");
        if (parameters.cArgs != 2) return DISP_E_BADPARAMCOUNT;
        // Arguments arrive last one first, so the first parameter, the point, is at index 1.
        // Automation marks an omitted argument as VT_ERROR with DISP_E_PARAMNOTFOUND.
        const VARIANT& point = parameters.rgvarg[1];
        const VARIANT& prompt = parameters.rgvarg[0];
        if (point.vt != VT_ERROR || point.scode != DISP_E_PARAMNOTFOUND || prompt.vt != VT_BSTR)
            return DISP_E_TYPEMISMATCH;
        state_.log->Write(L"GetPoint", TextOf(prompt));
        // The prompt is already logged here, so a test sees a cancelled pick as well.
        if (state_.script.cancelPick) return Cancelled(exception);
        if (result) {
            SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, 3);
            // SafeArrayPutElement copies the value but takes a non-const pointer, hence the cast.
            // The array then belongs to the caller's VARIANT, whose clearing frees it.
            for (LONG i = 0; i < 3; ++i) SafeArrayPutElement(array, &i, const_cast<double*>(&kPickedPoint[i]));
            result->vt = VT_ARRAY | VT_R8;
            result->parray = array;
        }
        return S_OK;
    }

private:
    static HRESULT Cancelled(EXCEPINFO* exception) {
        if (exception) {
            *exception = EXCEPINFO{};
            // The receiver of the EXCEPINFO frees these strings. DISP_E_EXCEPTION is what tells it
            // to look there for the cause.
            exception->bstrSource = SysAllocString(L"FakeCad");
            exception->bstrDescription = SysAllocString(kCancelDescription);
            exception->scode = E_FAIL;
        }
        return DISP_E_EXCEPTION;
    }

    FakeCadState& state_;
};

class DocumentObject : public FakeDispatch {
public:
    explicit DocumentObject(FakeCadState& state)
        : FakeDispatch({{L"SendCommand", Kind::Method}, {L"Utility", Kind::Property}}),
          state_(state),
          utility_(new UtilityObject(state)) {}
    // Gives up only the document's own reference, so a client that still holds Utility keeps that
    // object alive.
    ~DocumentObject() override { utility_->Release(); }

protected:
    HRESULT Call(std::size_t member, const DISPPARAMS& parameters, VARIANT* result, EXCEPINFO*) override {
        if (member == 1) {
            Enter(state_, L"Utility");
            ReturnObject(utility_, result);
            return S_OK;
        }
        Enter(state_, L"SendCommand");
        if (parameters.cArgs != 1) return DISP_E_BADPARAMCOUNT;
        if (parameters.rgvarg[0].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
        const std::wstring command = TextOf(parameters.rgvarg[0]);
        state_.log->Write(L"SendCommand", command);
        // The set changes before the export, so one text that both selects and runs DXFOUT writes
        // its new selection.
        state_.previousSet = PreviousSetAfter(command, state_.previousSet, state_.script.selectNothing);
        if (const auto exportFile = DxfOutFileName(command)) WriteExportedDrawing(*exportFile, state_.previousSet);
        return S_OK;
    }

private:
    FakeCadState& state_;
    IDispatch* utility_;
};

class ApplicationObject : public FakeDispatch {
public:
    // The third name comes from the state, so the same class can answer to GetAcadState,
    // GetGcadState or GetZcadState, and a client asking for another of them finds no such member.
    explicit ApplicationObject(FakeCadState& state)
        : FakeDispatch(
              {{L"ActiveDocument", Kind::Property}, {L"HWND", Kind::Property}, {state.stateMember, Kind::Method}}),
          state_(state),
          document_(new DocumentObject(state)) {}
    ~ApplicationObject() override { document_->Release(); }

protected:
    HRESULT Call(std::size_t member, const DISPPARAMS&, VARIANT* result, EXCEPINFO*) override {
        if (member == 0) {
            Enter(state_, L"ActiveDocument");
            ReturnDocument(result);
        } else if (member == 1) {
            Enter(state_, L"HWND");
            ReturnWindow(result);
        } else {
            Enter(state_, state_.stateMember);
            state_.log->Write(state_.stateMember, L"");
            IDispatch* stateObject = new StateObject(state_);
            ReturnObject(stateObject, result);
            // Drops the reference that new gave; the one handed out with the result keeps the
            // object alive for the client.
            stateObject->Release();
        }
        return S_OK;
    }

private:
    // With no drawing open there is no document: the object Nothing.
    void ReturnDocument(VARIANT* result) {
        if (!state_.script.noDrawing) {
            ReturnObject(document_, result);
        } else if (result) {
            result->vt = VT_DISPATCH;
            result->pdispVal = nullptr;
        }
    }
    // A 32-bit integer, as CADs hand out their window: the low half of the handle, negative
    // when its bit 31 is set.
    void ReturnWindow(VARIANT* result) {
        if (!result) return;
        result->vt = VT_I4;
        // A handle of 0x80010002 comes out as -2147418110, which a client must not sign-extend or
        // reject as negative when it turns it back into a window.
        result->lVal = static_cast<LONG>(reinterpret_cast<LONG_PTR>(state_.window));
    }

    FakeCadState& state_;
    IDispatch* document_;
};

}  // namespace

// Opened for appending, so each write lands at the end. The sharing flags let the test read the
// file while this handle is open, and CREATE_ALWAYS starts each server with an empty log.
CallLog::CallLog(const std::wstring& path)
    : file_(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

CallLog::~CallLog() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

void CallLog::Write(const std::wstring& member, const std::wstring& argument) {
    // The null character ends the record, since an argument may itself hold line ends.
    // FakeCadProcess::AllRecords splits on it and reads the same raw wchar_t units back.
    const std::wstring record = member + kLogSeparator + argument + L'\0';
    DWORD written = 0;
    WriteFile(file_, record.data(), static_cast<DWORD>(record.size() * sizeof(wchar_t)), &written, nullptr);
}

// The application creates the document, which creates Utility, so both exist from here on; state
// objects are made on demand.
IDispatch* NewFakeApplication(FakeCadState& state) { return new ApplicationObject(state); }
