/*
 * Runs a table of ProgIDs through CadKindOf and feeds the resulting kind to StateMemberOf, so one
 * row pins both the classification and the member that is asked for the CAD's state. The rows
 * share no state, and a failing check prints its ProgID.
 */
#include <gtest/gtest.h>

#include "cadlink/Connection.h"

namespace {

struct KindCase {
    const char* progId;
    CadKind kind;
    const char* stateMember;
};

class CadKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(CadKindTest, KindAndStateMemberFollowFromTheProgId) {
    const KindCase& c = GetParam();
    EXPECT_EQ(CadKindOf(c.progId), c.kind) << c.progId;
    EXPECT_STREQ(StateMemberOf(CadKindOf(c.progId)), c.stateMember) << c.progId;
}

// Matching ignores case, and a ProgID holding several names shows the order of precedence: Gcad
// wins over ZWCAD, and ZWCAD over Auto. The version rule also covers endings that are not numbers:
// "Gcad.Application" ends in "on", which sorts after "24", while "Gcad.Application.9" ends in
// ".9", which sorts before it.
INSTANTIATE_TEST_SUITE_P(
    ProgIds, CadKindTest,
    testing::Values(KindCase{"BricscadApp.AcadApplication", CadKind::Other, "GetAcadState"},
                    KindCase{"", CadKind::Other, "GetAcadState"},
                    // The version is the last two characters, compared by character code with "24".
                    KindCase{"Gcad.Application.23", CadKind::GcadBelow24, "GetGcadState"},
                    KindCase{"gCaD.application.23", CadKind::GcadBelow24, "GetGcadState"},
                    KindCase{"Gcad.Application.24", CadKind::Gcad24On, "GetAcadState"},
                    KindCase{"Gcad.Application.30", CadKind::Gcad24On, "GetAcadState"},
                    KindCase{"Gcad.Application", CadKind::Gcad24On, "GetAcadState"},
                    KindCase{"Gcad.Application.9", CadKind::GcadBelow24, "GetGcadState"},
                    KindCase{"GCAD", CadKind::Gcad24On, "GetAcadState"},
                    KindCase{"ZWCAD.Application", CadKind::Zwcad, "GetZcadState"},
                    KindCase{"zwcad.application.2024", CadKind::Zwcad, "GetZcadState"},
                    KindCase{"ZWCAD.Gcad.Application.23", CadKind::GcadBelow24, "GetGcadState"},
                    KindCase{"AutoCAD.Application", CadKind::Auto, "GetAcadState"},
                    KindCase{"autocad.application.24", CadKind::Auto, "GetAcadState"},
                    KindCase{"ZwcadAuto.Application", CadKind::Zwcad, "GetZcadState"}));

}  // namespace
