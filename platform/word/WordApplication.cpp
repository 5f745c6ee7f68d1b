/*
 * Keeps the open documents, each paired with its own selection and a running number, and shows
 * them by writing each one as a .docx file and handing that file to the shell. The last document
 * added is the active one for both selection() and activeDocument(). The temporary folder is made
 * on the first showing and reused by later ones. Only quit() removes it, or a failed showing that
 * has not yet handed over any file.
 */
#include "platform/word/WordApplication.h"

#include "platform/services/Shell.h"
#include "platform/word/DocxWriter.h"

WordApplication::WordApplication(Shell& shellService) : shell(shellService) {}

void WordApplication::addDocument() {
    auto document = std::make_unique<WordDocument>();
    auto selection = std::make_unique<WordSelection>(*document);
    // The number only ever grows and quit() does not reset it, so file names stay distinct across
    // documents.
    documents.push_back({std::move(document), std::move(selection), ++documentsMade});
}

WordSelection* WordApplication::selection() {
    return documents.empty() ? nullptr : documents.back().selection.get();
}

const WordDocument* WordApplication::activeDocument() const {
    return documents.empty() ? nullptr : documents.back().document.get();
}

bool WordApplication::showDocuments(QString* error) {
    if (!shown)
        return true;
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        folder->setAutoRemove(false);
    }
    if (!folder->isValid()) {
        if (error)
            *error = folder->errorString();
        return false;
    }
    for (const Open& open : documents) {
        const QString path = folder->filePath(QStringLiteral("文档%1.docx").arg(open.number));
        QString reason;
        if (!writeDocx(*open.document, path, &reason)) {
            if (error)
                *error = path + QStringLiteral(": ") + reason;
            dropFolderIfUnused();
            return false;
        }
        handedOver = true;
        shell.open(path, nullptr, {});
    }
    return true;
}

void WordApplication::dropFolderIfUnused() {
    if (handedOver)
        return;
    folder->remove();
    folder.reset();
}

void WordApplication::quit() {
    documents.clear();
    shown = false;
    if (folder)
        folder->remove();
    folder.reset();
    handedOver = false;
}
