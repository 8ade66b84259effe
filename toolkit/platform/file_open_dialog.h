#pragma once
// The platform's file open dialog: asks the user for one or several existing files, offering groups
// of file types. The process-wide dialog is the system's (Qt's) unless a test installs its own.
//
//   std::vector<std::string> paths = ui::FileOpenDialog::instance().askPaths(
//       {.typeGroups = {{.label = "Images", .extensions = {"png", "jpg"}}}});
//   if (paths.empty()) return;  // dismissed

#include <memory>
#include <string>
#include <vector>

namespace ui {

struct FileTypeGroup {
    std::string label;                    // "Images"
    std::vector<std::string> extensions;  // without the dot
    std::vector<std::string> mimeTypes;   // used when there are no extensions
};

struct FileOpenRequest {
    std::string title;
    std::vector<FileTypeGroup> typeGroups;  // empty: any file
    bool allowMultiple = false;
    std::string initialDirectory;
};

class FileOpenDialog {
public:
    virtual ~FileOpenDialog() = default;
    // The chosen files (at most one unless allowMultiple), empty when the user dismissed the dialog.
    virtual std::vector<std::string> askPaths(const FileOpenRequest& request) = 0;

    static FileOpenDialog& instance();
    // Installs `dialog` until the returned previous one is installed again (null: the system's).
    static std::shared_ptr<FileOpenDialog> install(std::shared_ptr<FileOpenDialog> dialog);
};

// The system dialog through Qt (modal; needs a widget application, else answers "dismissed").
class QtFileOpenDialog final : public FileOpenDialog {
public:
    std::vector<std::string> askPaths(const FileOpenRequest& request) override;
};

// The name filters the system dialog shows for `groups` ("Images (*.png *.jpg)"); groups without
// extensions are left to their MIME types.
std::vector<std::string> fileDialogNameFilters(const std::vector<FileTypeGroup>& groups);

// Answers with scripted paths (empty: dismissed) and remembers the requests. An answer with several
// paths to a request that allows one gives only the first, as the system dialog would.
class FakeFileOpenDialog final : public FileOpenDialog {
public:
    std::vector<std::string> askPaths(const FileOpenRequest& request) override;
    std::vector<std::string> answer;
    std::vector<FileOpenRequest> requests;
};

}  // namespace ui
