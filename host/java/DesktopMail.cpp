/*
 * Builds an e-mail with a text body and at most one attachment, and saves it as an .eml file.
 * writeToFolder makes a unique token, uses it for both the MIME boundary and the file name, and
 * hands over to compose, which reads the attachment, then writes the headers and the encoded
 * parts. The helpers above them turn free text into forms that fit the message syntax. Failure
 * travels up as an empty string, from an unreadable attachment as from a failed write. The only
 * state kept between calls is the atomic counter behind the token.
 */
#include "host/java/DesktopMail.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

const char* const kCrlf = "\r\n";

bool isAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

// Header values never carry a line break: it would start a new header.
std::string oneLine(std::string text) {
    // CR and LF each become one blank, so "a\r\nb" ends up with two blanks and the length stays
    // the same.
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

// Loads the whole file into memory. An empty file succeeds with empty bytes; false means that it
// could not be opened.
bool readWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

// Length of the UTF-8 sequence started by the byte (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// RFC 2231 parameter: filename="name" when plain ASCII, else filename*=UTF-8''%xx.
std::string fileNameParameter(const std::string& key, const std::string& name) {
    if (isAscii(name)) {
        std::string quoted;
        for (char c : oneLine(name)) {
            // Inside a quoted string, a quote would end the value and a backslash would escape the
            // next character, so both get a backslash in front.
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        return key + "=\"" + quoted + "\"";
    }
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    // Works on bytes, not characters: "é.txt" gives %C3%A9.txt. Line breaks need no separate
    // treatment here, as they are percent-encoded too.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return key + "*=UTF-8''" + encoded;
}

// Each piece ends with CRLF, the last and shorter one included, so the boundary that compose adds
// next starts on its own line. Empty text gives no line at all.
std::string wrapLines(const std::string& text, size_t width) {
    std::string out;
    for (size_t i = 0; i < text.size(); i += width) {
        out += text.substr(i, width);
        out += kCrlf;
    }
    return out;
}

std::string rfc5322Date(std::time_t now) {
    // Fixed English names, because the mail format demands them and strftime would follow the
    // process locale.
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    // The time is broken down in UTC, which is what the constant +0000 below states.
    gmtime_r(&now, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// The time and process id separate runs; the counter separates calls made within the same second,
// also from different threads.
std::string uniqueToken() {
    static std::atomic<unsigned> counter{0};
    return std::to_string(static_cast<long long>(std::time(nullptr))) + "-" + std::to_string(getpid()) + "-" +
           std::to_string(counter++);
}

}  // namespace

std::string DesktopMail::base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes become four characters, rounded up: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Packs three bytes into 24 bits and cuts them into four groups of 6. The casts to unsigned
    // char keep bytes from 0x80 up from being sign-extended into the other groups.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes are left over, and "=" fills the group to four characters: "M" gives "TQ=="
    // and "Ma" gives "TWE=".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += two ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string DesktopMail::quotedPrintable(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    std::string line;
    // A hard break is a line end of the text itself. A soft one, "=" before the line end, is
    // removed again by the reader.
    auto flushLine = [&](bool hard) {
        out += line;
        out += hard ? kCrlf : "=\r\n";
        line.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Only the CR of a CRLF pair is skipped, and the LF then ends the line. A lone CR counts
        // as a line end of its own.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CRLF arrives as LF
        if (c == '\n' || c == '\r') {
            // A blank or tab before a line end is encoded, or it would be lost.
            if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
                const unsigned char last = static_cast<unsigned char>(line.back());
                line.pop_back();
                line += '=';
                line += hex[last >> 4];
                line += hex[last & 15];
            }
            flushLine(true);
            continue;
        }
        std::string piece;
        // "=" introduces an escape, so it has to be escaped itself, as =3D. Bytes outside
        // printable ASCII are encoded one by one: "é" becomes =C3=A9.
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
            piece = static_cast<char>(c);
        } else {
            piece = {'=', hex[c >> 4], hex[c & 15]};
        }
        // Leaves room for the "=" of a soft break within 76 columns. The piece is tested as a
        // whole, so an escape such as =C3 is never split over two lines.
        if (line.size() + piece.size() > 75) flushLine(false);
        line += piece;
    }
    if (!line.empty()) {
        // A blank at the very end is followed by a soft break, so that it isn't the last character
        // of its line.
        if (line.back() == ' ' || line.back() == '\t') flushLine(false);
        out += line;
    }
    return out;
}

std::string DesktopMail::encodeHeader(const std::string& text) {
    const std::string value = oneLine(text);
    // ASCII text from 900 bytes up is encoded as well, because the encoded form is folded over
    // several lines while this one is not.
    if (isAscii(value) && value.size() < 900) return value;
    // Encoded words of at most 45 bytes each, cut between characters.
    std::string out;
    size_t i = 0;
    while (i < value.size()) {
        size_t end = i;
        while (end < value.size()) {
            const size_t length = sequenceLength(static_cast<unsigned char>(value[end]));
            // 45 bytes make 60 base64 characters, and with the 12 of "=?UTF-8?B?" and "?=" that is
            // 72, within the 75 allowed for an encoded word. With two-byte characters a word holds
            // 22 of them, 44 bytes, since a 23rd would make 46.
            if (end + length - i > 45) break;
            end += length;
        }
        if (end == i) end = std::min(value.size(), i + 1);
        // A line break followed by a blank continues the header. Readers drop this gap between two
        // encoded words, so the text joins up again.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(value.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

std::string DesktopMail::mimeTypeForFile(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    // Lower-cased first, so "PHOTO.JPG" matches ".jpg".
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::pair<const char*, const char*> types[] = {
        {".zip", "application/zip"}, {".pmlists", "application/octet-stream"}, {".xml", "text/xml"},
        {".txt", "text/plain"},      {".png", "image/png"},                    {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},     {".pdf", "application/pdf"},              {".wav", "audio/wav"},
        {".3gp", "audio/3gpp"},      {".html", "text/html"},
    };
    for (const auto& [ext, type] : types) {
        if (extension == ext) return type;
    }
    return "application/octet-stream";
}

// `boundary` and `date` go into the headers unchanged, so they must be free of line breaks and
// quotes. The boundary also serves as the Message-ID, so it should differ from one message to the
// next.
std::string DesktopMail::compose(const Message& message, const std::string& boundary, const std::string& date) {
    std::string attachment;
    // Read before anything is composed, so a missing attachment yields "" instead of a message
    // without it.
    if (!message.attachmentPath.empty() && !readWhole(message.attachmentPath, attachment)) {
        engine::log("\n## CVERROR::DesktopMail::compose can not read %s", message.attachmentPath.c_str());
        return "";
    }
    std::string out;
    out += "From: Rozezer Pomaline <pomaline@localhost>\r\n";
    if (!message.to.empty()) out += "To: " + oneLine(message.to) + kCrlf;
    out += "Subject: " + encodeHeader(message.subject) + kCrlf;
    out += "Date: " + date + kCrlf;
    out += "Message-ID: <" + boundary + "@localhost>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
    out += kCrlf;
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + boundary + kCrlf;
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    // The added CRLF ends the last body line, as the boundary after it has to start a new one.
    out += quotedPrintable(message.body) + kCrlf;
    if (!message.attachmentPath.empty()) {
        const std::string name = fs::path(message.attachmentPath).filename().string();
        const std::string type =
            message.attachmentType.empty() ? mimeTypeForFile(message.attachmentPath) : oneLine(message.attachmentType);
        out += "--" + boundary + kCrlf;
        out += "Content-Type: " + type + "; " + fileNameParameter("name", name) + kCrlf;
        out += "Content-Disposition: attachment; " + fileNameParameter("filename", name) + kCrlf;
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += wrapLines(base64(attachment), 76);
    }
    // The two closing dashes mark the end of the last part.
    out += "--" + boundary + "--\r\n";
    return out;
}

std::string DesktopMail::writeToFolder(const Message& message, const std::string& folder) {
    const std::string token = uniqueToken();
    // "=_" can't occur in the encoded body, where "=" is followed only by hex digits or a line
    // end, so no body line can pass for the boundary.
    const std::string text = compose(message, "=_pomaline_" + token, rfc5322Date(std::time(nullptr)));
    if (text.empty()) return "";
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    // The token in the name keeps messages written to the same folder from overwriting each other.
    path += "mail-" + token + ".eml";
    if (!engine::FileUtils::getInstance()->writeStringToFile(text, path)) return "";
    return path;
}
