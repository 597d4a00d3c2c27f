// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace vcl {

// The error the program's layers raise; its message is the text of the error box.
class Exception : public std::exception {
public:
    explicit Exception(const QString& message)
        : message_(message), utf8Message_(message.toStdString()) {}

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8Message_.c_str(); }

private:
    QString message_;
    std::string utf8Message_;
};

} // namespace vcl
