#pragma once
// Automation errors from COM result codes.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "cadlink/Automation.h"

// The error of a failed COM call: the code, what was being done, and the system's text of the code.
AutomationError ComError(HRESULT code, const std::string& context);
// The error of a failed IDispatch::Invoke; for DISP_E_EXCEPTION the server's own source and
// description are put into the message. Frees the texts held by the exception information.
AutomationError InvokeError(HRESULT code, const std::string& member, EXCEPINFO& exception);
