#pragma once
// gWString: the engine's owned UTF-16 string, used where the window tree and the ini values need
// wide text. The buffer is never null; every copy into it keeps at most kMaxLength characters.
#include <cstddef>

class gString;

class gWString {
public:
    static constexpr size_t kMaxLength = 65535;

    gWString();
    gWString(const char16_t* text);  // null gives the empty string
    gWString(const gWString& other);
    gWString& operator=(const gWString& other);
    ~gWString();

    // At most kMaxLength characters of the left text followed by the whole right text.
    gWString operator+(const gWString& right) const;

    // Replaces the text with the UTF-16 form of a UTF-8 text; an empty or null text empties it.
    void SetUtf8(const char* text);
    void SetUtf8(const gString& text);

    // Characters before the terminator.
    size_t GetLength() const;
    const char16_t* c_str() const { return text_; }

private:
    struct Adopt {};
    gWString(char16_t* buffer, Adopt) : text_(buffer) {}

    char16_t* text_;
};
