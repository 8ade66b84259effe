// Image data URIs, upload file names, and the paste target on the desktop (its child unchanged).

#include "src/services/files/image_file.h"

#include <gtest/gtest.h>

#include "src/services/files/image_paste_target.h"
#include "toolkit/core/base64.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(ImageFile, DataUrisOfImages) {
    const std::string png = ui::base64Encode(std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20));
    const std::string gif = ui::base64Encode("GIF89a\x01\x00\x01\x00\x80\x00\x00");
    struct Case {
        std::string text;
        bool image;
    };
    const Case cases[] = {
        {"data:image/png;base64," + png, true},
        {"DATA:IMAGE/PNG;BASE64," + png, true},
        {"data:;base64," + gif, true},
        {"data:image/png," + png, false},                       // no base64 marker
        {"data:text/plain;base64," + ui::base64Encode("hello, world!!!!!!"), false},
        {"data:image/png;base64,!!!!", false},                  // does not decode
        {" data:image/png;base64," + png, false},               // not at the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isImageDataUri(c.text), c.image);
    }
}

TEST(ImageFile, UploadNames) {
    EXPECT_EQ(uploadFileName("crest.final.PNG", "image/png"), "crest.final.png");
    EXPECT_EQ(uploadFileName(".png", "image/png"), "image.png");
    EXPECT_EQ(uploadFileName("logo", "image/bmp"), "logo");
    EXPECT_EQ(uploadFileName("photo.jpeg", "image/jpeg"), "photo.jpg");
    EXPECT_EQ(uploadFileName("dir.v2/banner", "image/webp"), "dir.v2/banner.webp");
    EXPECT_EQ(uploadFileName("", "image/gif"), "image.gif");
}

TEST(ImagePasteTarget, ShowsItsChildUnchangedOnTheDesktop) {
    ui::ViewTester tester;
    bool images = false;
    tester.pump(ui::make<ImagePasteTarget>(
        {.onImages = [&images](std::vector<PastedImage>) { images = true; },
         .maxBytesPerImage = 16 * 1024 * 1024,
         .child = ui::make<ui::Center>({.child = ui::make<ui::SizedBox>(
                                            {.width = 40, .height = 20, .key = ui::ValueKey(std::string("composer"))})})}));
    EXPECT_EQ(tester.find(ui::byKey("composer")).size().width, 40);
    tester.pump(ui::make<ui::SizedBox>({}));  // disposing unbinds
    EXPECT_FALSE(images);
}

}  // namespace
}  // namespace hv
