/*
 * Takes an upload apart for the tests. A multipart body is split at the boundary found in its own
 * first line, and a zip archive is read from memory through libzip. No state is kept between
 * calls, and input that cannot be read gives an empty or shorter result.
 */
#include "tests/support/UploadedReports.h"

#include <zip.h>

namespace zentyr::test {

std::optional<ZipEntry> onlyEntry(const QByteArray& zipped)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes in the hands of zipped: libzip reads them in place, so they must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(zipped.constData(), zipped.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        // An opened archive owns its source and frees it on closing; only when opening failed is
        // it freed here.
        zip_source_free(source);
        return std::nullopt;
    }
    std::optional<ZipEntry> result;
    zip_stat_t stat;
    if (zip_get_num_entries(archive, 0) == 1 && zip_stat_index(archive, 0, 0, &stat) == 0) {
        ZipEntry entry;
        entry.name = QString::fromUtf8(stat.name);
        entry.method = stat.comp_method;
        entry.time = QDateTime::fromSecsSinceEpoch(stat.mtime);
        zip_uint32_t length = 0;
        if (const char* comment = zip_file_get_comment(archive, 0, &length, 0))
            entry.comment = QString::fromUtf8(comment, length);
        entry.extraFields = zip_file_extra_fields_count(archive, 0, ZIP_FL_LOCAL) +
            zip_file_extra_fields_count(archive, 0, ZIP_FL_CENTRAL);
        zip_uint8_t system = 0;
        (void)zip_file_get_external_attributes(archive, 0, 0, &system, &entry.attributes);
        int commentLength = 0;
        entry.archiveComment = zip_get_archive_comment(archive, &commentLength, 0) && commentLength > 0;
        entry.content.resize(static_cast<qsizetype>(stat.size));
        if (zip_file_t* file = zip_fopen_index(archive, 0, 0)) {
            // The result is set only after a full read, so an entry that is cut short or cannot be
            // unpacked gives none.
            if (zip_fread(file, entry.content.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
                result = entry;
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return result;
}

QList<FormPart> formParts(const QByteArray& body)
{
    QList<FormPart> parts;
    const qsizetype lineEnd = body.indexOf("\r\n");
    if (lineEnd < 0)
        return parts;
    // Includes the leading dashes. The closing delimiter has two more dashes where the others have
    // a line break, so the search below does not take it for a part.
    const QByteArray boundary = body.left(lineEnd);
    for (qsizetype at = 0; (at = body.indexOf(boundary + "\r\n", at)) >= 0;) {
        const qsizetype headersStart = at + boundary.size() + 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
        const qsizetype next = body.indexOf("\r\n" + boundary, headersEnd);
        if (headersEnd < 0 || next < 0)
            break;
        parts.append(
            {body.mid(headersStart, headersEnd - headersStart), body.mid(headersEnd + 4, next - headersEnd - 4)});
        // next is at the line break before the boundary; two bytes on, the same boundary line
        // opens the following part.
        at = next + 2;
    }
    return parts;
}

std::optional<QByteArray> formPart(const QByteArray& body, const QByteArray& name)
{
    for (const FormPart& part : formParts(body))
        if (part.headers.contains("name=\"" + name + "\""))
            return part.body;
    return std::nullopt;
}

}  // namespace zentyr::test
