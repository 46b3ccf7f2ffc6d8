// The screenshot service at the end of the scene, on the offscreen OpenGL context: the front
// task's hooks, its flash and the image it is handed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events/screenshot_base_task.h"
#include "engine/core/events/screenshot_task_queue.h"
#include "engine/media/image/file_image.h"
#include "engine/media/render/renderer.h"
#include "tests/support/headless.h"
#include "tests/support/offscreen_window.h"

namespace {

using QZEngine::AppX::CScreenshotTaskQueue;

// Saves what it is handed as a PNG file and notes its hooks.
class SavingTask : public QZEngine::AppX::CScreenshotBaseTask {
public:
    // The flag of 1 asks for the image; the test without capture sets it back to 0 before queueing
    // the task.
    SavingTask(std::string path, int flash) : path_(std::move(path)) {
        flashCounter_ = flash;
        captureFlag_ = 1;
    }
    // Each hook appends to one string, so a single comparison checks which hooks ran, how often
    // and in what order.
    void Begin() override { hooks_ += "begin "; }
    void TakeResult(bool success, int width, int height, int bytesPerPixel, const uint8_t* pixels,
                    size_t byteCount) override {
        hooks_ += "result ";
        // A failed assertion leaves this hook only; the service goes on and the test sees the
        // failure in its result.
        ASSERT_TRUE(success);
        // The rows must come without padding, since the pitch given to Create below is width x
        // bytesPerPixel. The cast comes first so that the product is worked out in size_t.
        ASSERT_EQ(byteCount, static_cast<size_t>(width) * height * bytesPerPixel);
        // The extension of the path picks the image format, here and again in LoadSaved.
        std::unique_ptr<cFileImage> image(cFileImage::CreateByExtension(path_.c_str()));
        ASSERT_EQ(image->Create(width, height, pixels, bytesPerPixel, width * bytesPerPixel, 8, 0, 8, 8, 8,
                                16, 0, 0),
                  0);
        ASSERT_EQ(image->save(path_.c_str()), 0);
    }
    void End() override { hooks_ += "end"; }

    const std::string& Hooks() const { return hooks_; }

private:
    std::string path_;
    std::string hooks_;
};

// The saved file decoded again.
std::unique_ptr<cFileImage> LoadSaved(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::unique_ptr<cFileImage> image(cFileImage::CreateByExtension(path.c_str()));
    // EXPECT and not ASSERT, because gtest's fatal assertions can stand only in functions that
    // return void.
    EXPECT_EQ(image->LoadFromMemory(bytes.data(), static_cast<int>(bytes.size())), 0) << path;
    return image;
}

// Expects three bytes per pixel in the order R, G, B, and steps by the image's own pitch, which
// need not be width x 3. Bytes FF 00 00 give 0xFF0000.
uint32_t RgbAt(const cFileImage& image, int x, int y) {
    const uint8_t* p = image.GetPixels() + y * image.GetPitch() + x * 3;
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

class Screenshot : public testing::Test {
protected:
    // The logical screen and the window are the same size, so drawing coordinates are also pixel
    // coordinates in the saved image.
    void SetUp() override { ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0); }
    void TearDown() override {
        // The queue is shared by the whole process; a task left behind by a test that stopped
        // early would otherwise be served in the next one.
        CScreenshotTaskQueue::GetInstance()->Pop();
        grDone(false);
    }
    // Queues a task, draws a frame of black with a red square and takes the task back.
    std::unique_ptr<SavingTask> Shoot(const std::string& name, int flash) {
        auto owned = std::make_unique<SavingTask>((folder_.Path() / name).string(), flash);
        // Kept after ownership moves to the queue, to check that the frame served this very task
        // and did not remove it.
        SavingTask* task = owned.get();
        CScreenshotTaskQueue::GetInstance()->Push(std::move(owned));
        EXPECT_TRUE(grBeginFrame());
        grFillRect(0, 0, 1024, 768, 0xFF000000);
        grFillRect(100, 200, 300, 400, 0xFFFF0000);
        grEndFrame();
        EXPECT_EQ(CScreenshotTaskQueue::GetInstance()->Front(), task);  // served, still queued
        // Pop hands back an owner of the base type. The cast down holds because the task at the
        // front is the one pushed above.
        return std::unique_ptr<SavingTask>(
            static_cast<SavingTask*>(CScreenshotTaskQueue::GetInstance()->Pop().release()));
    }

    test::OffscreenWindow window_{1024, 768};
    test::TempFolder folder_;
};

TEST_F(Screenshot, TheSavedFileIsTheFrameAndAFlashOfOneNeverShows) {
    // Both values end at 0: a flash of 1 is counted down by the frame itself and leaves no white
    // in the image.
    for (int flash : {0, 1}) {
        const std::string name = "shot" + std::to_string(flash) + ".png";
        std::unique_ptr<SavingTask> task = Shoot(name, flash);
        EXPECT_EQ(task->Hooks(), "begin result end");
        EXPECT_EQ(task->flashCounter_, 0);
        std::unique_ptr<cFileImage> saved = LoadSaved((folder_.Path() / name).string());
        ASSERT_EQ(saved->GetWidth(), 1024);
        ASSERT_EQ(saved->GetHeight(), 768);
        // The square covers columns 100 to 299 and rows 200 to 399, so (299, 399) is its last red
        // pixel and (300, 399) already black.
        for (auto [x, y, rgb] : {std::tuple{0, 0, 0x000000u},
                                 {100, 200, 0xFF0000u},
                                 {299, 399, 0xFF0000u},
                                 {300, 399, 0x000000u},
                                 {1023, 767, 0x000000u}})
            EXPECT_EQ(RgbAt(*saved, x, y), rgb) << flash << " at " << x << "," << y;
    }
}

TEST_F(Screenshot, AFlashOf41GivesAWhiteFirstFrame) {
    std::unique_ptr<SavingTask> task = Shoot("flash.png", 41);
    EXPECT_EQ(task->flashCounter_, 40);
    std::unique_ptr<cFileImage> saved = LoadSaved((folder_.Path() / "flash.png").string());
    // The middle point lies inside the red square, so white there shows that the flash covers the
    // drawing and not just the background.
    for (auto [x, y] : {std::pair{0, 0}, {150, 300}, {1023, 767}}) EXPECT_EQ(RgbAt(*saved, x, y), 0xFFFFFFu);
}

TEST_F(Screenshot, WithoutATaskOrWithoutTheCaptureFlagNothingIsHandedOver) {
    auto owned = std::make_unique<SavingTask>((folder_.Path() / "none.png").string(), 0);
    owned->captureFlag_ = 0;
    SavingTask* task = owned.get();
    CScreenshotTaskQueue::GetInstance()->Push(std::move(owned));
    ASSERT_TRUE(grBeginFrame());
    grEndFrame();
    // The flag holds back TakeResult alone; Begin and End still run.
    EXPECT_EQ(task->Hooks(), "begin end");
    // The returned owner dies at the end of this statement and the task with it, so the pointer
    // above must not be used from here on.
    CScreenshotTaskQueue::GetInstance()->Pop();
    ASSERT_TRUE(grBeginFrame());
    grEndFrame();  // an empty queue: nothing to serve
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "none.png"));
}

}  // namespace
