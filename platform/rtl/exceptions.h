// The exception classes of the runtime library: one base class that every
// library error derives from, the silent abort, and the specific errors.
#pragma once

#include <exception>
#include <string>

namespace platform {

// Holds a message and gives it out both as a C string through std::exception and as a std::string.
// The classes below add no data or behaviour, only a type to catch by, and nearly all inherit the
// constructor that takes the text. Handlers for a specific class must stand before one for
// Exception, which would take them all.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    // The pointer belongs to message_; it is valid until SetMessage or the end of the exception
    // object.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    // Lets a handler that caught by reference change the text before rethrowing with a plain
    // throw.
    void SetMessage(std::string message) { message_ = std::move(message); }

private:
    std::string message_;
};

// Leaves an operation without any message: the application's exception
// handler shows nothing for it.
class EAbort : public Exception {
public:
    // The default text, used by Abort; the inherited constructor takes another.
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
};

// Raises EAbort.
[[noreturn]] void Abort();

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};
class EListError : public Exception {
public:
    using Exception::Exception;
};
class EStringListError : public Exception {
public:
    using Exception::Exception;
};
// Catching this also takes the read, write and file errors below.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
// Catching this covers both EFCreateError and EFOpenError.
class EFileStreamError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EFCreateError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};
class EFOpenError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};
class EClassNotFound : public Exception {
public:
    using Exception::Exception;
};
class EComponentError : public Exception {
public:
    using Exception::Exception;
};
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};
class EVariantError : public Exception {
public:
    using Exception::Exception;
};
class EThread : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
