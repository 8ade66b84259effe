#pragma once
// The platform's file save dialog: asks the user where to save a file, suggesting a name and offering
// one group of file types. The process-wide dialog is the system's (Qt's) unless a test installs its
// own.
//
//   std::optional<std::string> path = ui::FileSaveDialog::instance().askPath(
//       {.suggestedName = "draft-class-2026.csv", .mimeType = "text/csv", .extension = "csv"});

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct FileSaveRequest {
    std::string suggestedName;
    std::string mimeType;                  // the type group offered, e.g. "text/csv"
    std::optional<std::string> extension;  // without the dot
    std::optional<std::string> label;      // the name of the type group ("CSV"), when it has one
};

class FileSaveDialog {
public:
    virtual ~FileSaveDialog() = default;
    // The chosen path, or none when the user dismissed the dialog.
    virtual std::optional<std::string> askPath(const FileSaveRequest& request) = 0;

    static FileSaveDialog& instance();
    // Installs `dialog` until the returned previous one is installed again (null: the system's).
    static std::shared_ptr<FileSaveDialog> install(std::shared_ptr<FileSaveDialog> dialog);
};

// The system dialog through Qt (modal; needs a widget application).
class QtFileSaveDialog final : public FileSaveDialog {
public:
    std::optional<std::string> askPath(const FileSaveRequest& request) override;
};

// Answers with a scripted path (none: dismissed) and remembers the requests.
class FakeFileSaveDialog final : public FileSaveDialog {
public:
    std::optional<std::string> askPath(const FileSaveRequest& request) override;
    std::optional<std::string> answer;
    std::vector<FileSaveRequest> requests;
};

}  // namespace ui
