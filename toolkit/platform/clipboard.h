#pragma once
// The system clipboard: plain text both ways, and images written from encoded bytes (PNG, JPEG, ...).
// The process-wide clipboard is the platform's (Qt's) unless a test installs its own.
//
//   ui::Clipboard::instance().setText("Draft class\tOvr\r\n...");   // throws ClipboardError when refused
//   std::optional<std::string> pasted = ui::Clipboard::instance().readText();
//   ui::Clipboard::instance().setImage(pngBytes);                   // the share card as a picture
//
// Reading gives plain text only: rich content on the clipboard never comes back as markup.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

// The platform refused the clipboard (no clipboard service, no GUI session, access denied), or an
// image could not be decoded.
class ClipboardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    // The clipboard's plain text (nothing when it holds no text or there is no clipboard). Rich content
    // (HTML, images) is never read here: a paste only ever gets plain text.
    virtual std::optional<std::string> readText() const = 0;
    // Puts the image encoded in `bytes` on the clipboard.
    virtual void setImage(const std::vector<std::uint8_t>& bytes) = 0;

    // The clipboard in force: the installed one, else the platform's (created on first use).
    static Clipboard& instance();
    // Installs `clipboard` until the returned previous one is installed again (null: the platform's).
    static std::shared_ptr<Clipboard> install(std::shared_ptr<Clipboard> clipboard);
};

// The GUI application's clipboard; refuses when there is no GUI application.
class QtClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::optional<std::string> readText() const override;
    void setImage(const std::vector<std::uint8_t>& bytes) override;
};

// A clipboard in memory for tests; `refuse` makes every write fail. Writing text clears the image and
// the other way round, as on a real clipboard.
class FakeClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::optional<std::string> readText() const override;
    void setImage(const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::string> text;
    std::optional<std::vector<std::uint8_t>> image;
    bool refuse = false;
};

}  // namespace ui
