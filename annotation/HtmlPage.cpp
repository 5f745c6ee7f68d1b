/*
 * Writes a temporary HTML page and has the shell open it. header() gives the opening markup with
 * two phonetic span classes, escape() prepares text for element content, and writeAndOpen() joins
 * header, body and tail into one file in the program's write folder before opening it.
 */
#include "annotation/HtmlPage.h"

#include "platform/core/Ansi.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"
#include "platform/services/Shell.h"

namespace HtmlPage {

// n1 is the pixel font size of class pronounce1 and n2 that of class pronounce.
QString header(int n1, int n2) {
    return QStringLiteral("<html><head><meta http-equiv=Content-Type content=text/html; charset=gbk /><meta "
                          "http-equiv=content-language content=gbk /><style type=text/css><!--") +
           QStringLiteral("\r\n") +
           QStringLiteral(".pronounce1{font-family: Lucida Sans Unicode, Microsoft Sans "
                          "Serif;font-size: ") +
           QString::number(n1) + QStringLiteral("px;color: #0033FF;}") + QStringLiteral("\r\n") +
           QStringLiteral(".pronounce{font-family:Fonvella;font-size: ") + QString::number(n2) +
           QStringLiteral("px;color: #0033FF;}") + QStringLiteral("\r\n") +
           QStringLiteral("--></style><body bgcolor=#ffffff>");
}

QString escape(QStringView text) {
    QString out = text.toString().toHtmlEscaped();
    // toHtmlEscaped leaves the apostrophe as it is, so it is replaced by its numeric character
    // reference here.
    out.replace(u'\'', QStringLiteral("&#39;"));
    return out;
}

QString path() {
    return ProgramFolder::writePath(QStringLiteral("tmpHTML.htm"));
}

bool writeAndOpen(const QString& header, const QString& body, const QString& tail, Shell& shell) {
    // The whole page, with a CR LF after the tail, goes through Ansi::encode as one byte string. A
    // failed write returns false before anything is opened.
    if (!TextFile::writeBytes(path(), Ansi::encode(header + body + tail + QStringLiteral("\r\n"))))
        return false;
    // The page is written; whether a browser could show it is not reported.
    shell.open(path(), nullptr, {});
    return true;
}

} // namespace HtmlPage
