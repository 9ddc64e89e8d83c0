#pragma once

#include <string>

// E-mails of the desktop Java side: a MIME message (multipart/mixed, text in
// UTF-8 quoted-printable, attachment in base64) written into the outbox.
class DesktopMail {
public:
    struct Message {
        std::string to;
        std::string subject;
        std::string body;
        std::string attachmentPath;  // "": no attachment
        std::string attachmentType;  // "": guessed from the extension
    };

    // The whole message text with CRLF line ends; "" when the attachment
    // cannot be read. The boundary and date are given for reproducible output.
    static std::string compose(const Message& message, const std::string& boundary, const std::string& date);
    // Writes the message as a new .eml file in the folder and returns its path ("" on failure).
    static std::string writeToFolder(const Message& message, const std::string& folder);

    static std::string base64(const std::string& bytes);
    static std::string quotedPrintable(const std::string& text);
    // RFC 2047 encoded word when the text is not plain ASCII.
    static std::string encodeHeader(const std::string& text);
    static std::string mimeTypeForFile(const std::string& path);
};
