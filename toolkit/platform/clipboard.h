#pragma once
// The system clipboard, for plain text. The process-wide clipboard is the platform's (Qt's) unless a
// test installs its own.
//
//   ui::Clipboard::instance().setText("Draft class\tOvr\r\n...");   // throws ClipboardError when refused

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace ui {

// The platform refused the clipboard (no clipboard service, no GUI session, access denied).
class ClipboardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    // The clipboard's plain text (nothing when it holds no text). Rich content (HTML, images) is never
    // read here: a paste only ever gets plain text.
    virtual std::optional<std::string> readText() const = 0;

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
};

// A clipboard in memory for tests; `refuse` makes every write fail.
class FakeClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::optional<std::string> readText() const override;
    std::optional<std::string> text;
    bool refuse = false;
};

}  // namespace ui
