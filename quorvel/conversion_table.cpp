#include "quorvel/conversion_table.h"

#include "platform/paths.h"

const QStringList& ConvertedExtensions() {
    static const QStringList extensions = {
        // OpenOffice and OpenDocument
        ".sxw", ".sxc", ".sxi", ".sxd", ".odt", ".ods", ".odp", ".odg",
        // Office Open XML
        ".docx", ".docm", ".xlsx", ".xlsm", ".pptx", ".pptm",
        // legacy Office and rich text
        ".doc", ".xls", ".ppt", ".rtf",
        // Japanese word processors
        ".jaw", ".jtw", ".jbw", ".juw", ".jfw", ".jvw", ".jtd", ".jtt",
        ".oas", ".oa2", ".oa3", ".bun",
        // older spreadsheets and word processors
        ".wj2", ".wj3", ".wk3", ".wk4", ".123", ".wri",
        // PDF, web archives and pages, mail, plain text
        ".pdf", ".mht", ".html", ".eml", ".txt"};
    return extensions;
}

bool IsConvertedDocument(const QString& path) {
    return ConvertedExtensions().contains(platform::LowerCaseExtension(path));
}
