#pragma once

#include <QString>
#include <QStringList>

// Open, save, font and colour dialogs. Filters are "name|pattern|name|pattern"; the filter index
// counts from 1. Every call returns false when the user cancels.
struct FileDialogRequest {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString fileName; // initial name in, chosen path out
    QString initialDir;
    int flags = 0; // FileDialogFlag bits
};

// The file dialogs' flag bits. The overwrite question is the caller's, asked through its message box.
namespace FileDialogFlag {
enum : int {
    OverwritePrompt = 0x2,
    PathMustExist = 0x800,
    FileMustExist = 0x1000,
    NoReadOnlyReturn = 0x8000
};
}

// Why a chosen path breaks one of the flags or cannot be a file name here (too long for its folder),
// for the dialog to say before it asks again; empty when nothing stands against it.
QString fileDialogRefusal(const QString& path, int flags);

// The folder a file dialog starts in: the request's own (the current document's), else the folder of
// the file name it proposes, else `lastFolder`, else the user's documents folder, else the home folder.
// A folder that does not exist is passed over.
QString fileDialogStartFolder(const FileDialogRequest& request, const QString& lastFolder);

// The path with the extension of the chosen filter entry (from 1) when its file name has none:
// "课文" with "富文本(*.rtf)|*.rtf" becomes "课文.rtf". An entry of wildcards only ("*.*") adds none.
QString withFilterExtension(const QString& path, const QString& filter, int filterIndex);

struct FontChoice {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    int color = 0; // platform colour value, blue-green-red
};

// "Text (*.txt)|*.txt|All|*.*" as Qt's name filters "Text (*.txt)" and "All (*.*)": a name that
// already shows its patterns keeps them once.
QStringList qtNameFilters(const QString& filter);

class CommonDialog {
public:
    virtual ~CommonDialog() = default;
    virtual bool showOpen(FileDialogRequest& request) = 0;
    virtual bool showSave(FileDialogRequest& request) = 0;
    virtual bool showFont(const QString& title, FontChoice& font) = 0;
    virtual bool showColor(const QString& title, int& color) = 0;
};

// Qt's file dialogs. A save dialog takes a typed name as it stands, quotes included, and gives it the
// chosen filter's extension when it has none.
class QtCommonDialog final : public CommonDialog {
public:
    bool showOpen(FileDialogRequest& request) override;
    bool showSave(FileDialogRequest& request) override;
    bool showFont(const QString& title, FontChoice& font) override;
    bool showColor(const QString& title, int& color) override;

private:
    bool runFileDialog(FileDialogRequest& request, bool saving);

    QString lastFolder;
};
