#include "file_names.h"

#include <QByteArrayView>

#include <cstddef>

namespace qevx {

namespace {

// A byte below 0x80 is a whole sequence by itself, so these 128 units cover every byte that can
// fail to decode.
constexpr char16_t firstStandIn = 0xDC80;
constexpr char16_t lastStandIn = 0xDCFF;

// Only Linux paths are bytes to be read as UTF-8.
#ifndef Q_OS_WIN
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of bytes (RFC 3629: no overlong forms,
// no surrogates, nothing past U+10FFFF), or 0 where none starts.
std::size_t sequenceLength(std::string_view bytes)
{
    // Reads the first byte unchecked, so bytes must not be empty.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The size test comes first, as it guards at(1). ED A0 80, an encoded surrogate, fails here
    // because A0 is above 9F.
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(at(i)))
            return 0;
    }
    return length;
}
#endif

} // namespace

QString textOfPath(std::string_view path)
{
#ifdef Q_OS_WIN
    return QString::fromUtf8(QByteArrayView(path));
#else
    QString text;
    text.reserve(static_cast<qsizetype>(path.size()));
    while (!path.empty()) {
        const std::size_t length = sequenceLength(path);
        if (length == 0) {
            // Byte 0xE9 becomes U+DCE9; only one byte is consumed, so decoding resumes at the
            // next.
            text += QChar(static_cast<char16_t>(firstStandIn + static_cast<unsigned char>(path[0]) - 0x80));
            path.remove_prefix(1);
        } else {
            text += QString::fromUtf8(QByteArrayView(path.substr(0, length)));
            path.remove_prefix(length);
        }
    }
    return text;
#endif
}

std::string pathOfText(const QString& text)
{
#ifdef Q_OS_WIN
    return text.toStdString();
#else
    std::string path;
    path.reserve(static_cast<std::size_t>(text.size()));
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        path += QStringView(text).mid(start, end - start).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A low surrogate after a high one is half of a real character: U+10080 is D800 DC80, and
        // its DC80 must not become byte 0x80.
        const bool afterHigh = i > 0 && text[i - 1].isHighSurrogate();
        if (unit >= firstStandIn && unit <= lastStandIn && !afterHigh) {
            flush(i);
            path += static_cast<char>(unit - firstStandIn + 0x80);
            start = i + 1;
        }
    }
    flush(text.size());
    return path;
#endif
}

QString shownPath(const QString& text)
{
    QString shown = text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown[i].unicode();
        const bool afterHigh = i > 0 && text[i - 1].isHighSurrogate();
        if (unit >= firstStandIn && unit <= lastStandIn && !afterHigh)
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

} // namespace qevx
