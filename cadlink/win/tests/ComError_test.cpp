#include <gtest/gtest.h>

#include "ComError.h"

namespace {

struct CodeCase {
    HRESULT com;
    std::int32_t link;
    const char* shownCode;
};

class ComErrorCodes : public testing::TestWithParam<CodeCase> {};

// A dead CAD reaches the workflows as "the link is gone", whatever RPC code COM chose;
// the message still names the code that COM gave.
TEST_P(ComErrorCodes, DeadServersAreDisconnectedAndOthersKeepTheirCode) {
    const AutomationError error = ComError(GetParam().com, "Invoke");
    EXPECT_EQ(error.code(), GetParam().link);
    EXPECT_NE(std::string(error.what()).find(GetParam().shownCode), std::string::npos) << error.what();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComErrorCodes,
    testing::Values(CodeCase{static_cast<HRESULT>(0x800706BA), automation_code::kDisconnected, "0x800706BA"},
                    CodeCase{static_cast<HRESULT>(0x800706BE), automation_code::kDisconnected, "0x800706BE"},
                    CodeCase{static_cast<HRESULT>(0x80010007), automation_code::kDisconnected, "0x80010007"},
                    CodeCase{static_cast<HRESULT>(0x80010012), automation_code::kDisconnected, "0x80010012"},
                    CodeCase{RPC_E_DISCONNECTED, automation_code::kDisconnected, "0x80010108"},
                    CodeCase{RPC_E_CALL_REJECTED, automation_code::kCallRejected, "0x80010001"},
                    CodeCase{E_FAIL, automation_code::kFail, "0x80004005"}));

}  // namespace
