/*
 * Steps the loading overlay frame by frame and checks which picture its spinner shows, through a
 * full turn and across a hide and show. The overlay is reached through PopupManager, so AddLoading
 * has to come before LoadingOverlay.
 */
#include "PopupFixture.h"

#include "foundation/wgLoading.h"
#include "platform/Image.h"

#include <string>

using namespace velmora;

namespace {

class wgLoadingTest : public velmora::testing::PopupFixture { };

// Frame n of the spinner shows picture n / 4 + 1, eight pictures to a turn.
TEST_F(wgLoadingTest, ShowsEachPictureForFourFramesAndStartsOver)
{
    PopupManager::AddLoading(false);
    auto* spinner = PopupManager::LoadingOverlay()->GetComponent<wgLoading>();
    ASSERT_NE(spinner, nullptr);
    ASSERT_EQ(spinner->Index(), 0);
    const struct {
        int frame;
        const char* sprite;
    } cases[] = { { 0, "loading_01" }, { 3, "loading_01" }, { 4, "loading_02" }, { 27, "loading_07" },
        { 28, "loading_08" }, { 31, "loading_08" }, { 32, "loading_01" }, { 36, "loading_02" } };
    // Starts at -1 so that the first step draws frame 0. The rows must stay in rising order, as
    // the loop only moves forward. Frame 27 gives 27 / 4 + 1 = 7, and frame 32 wraps to picture 1.
    int frame = -1;
    for (const auto& c : cases) {
        while (frame < c.frame) {
            Frames(1);
            ++frame;
        }
        EXPECT_EQ(spinner->imgLoading->spriteRef().ToString(), std::string("Atlas/atlas_ui:") + c.sprite) << c.frame;
    }
}

TEST_F(wgLoadingTest, GoesOnWhereItStoppedWhenShownAgain)
{
    PopupManager::AddLoading(false);
    auto* spinner = PopupManager::LoadingOverlay()->GetComponent<wgLoading>();
    Frames(10);
    PopupManager::CloseLoading(false);
    Frames(5);
    EXPECT_EQ(spinner->Index(), 10) << "a hidden spinner does not turn";
    PopupManager::AddLoading(false);
    Frames(1);
    // Frame 10 is drawn next: 10 / 4 + 1 = 3. A restart would show loading_01, and counting the
    // five hidden frames would show loading_04.
    EXPECT_EQ(spinner->imgLoading->spriteRef().name, "loading_03");
}

} // namespace
