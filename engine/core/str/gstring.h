#pragma once
// gString: the engine's owned 8-bit string (engine text is UTF-8). The buffer is never null;
// copies are deep.

class gWString;

class gString {
public:
    gString();
    gString(const char* text);  // null gives the empty string
    gString(const gString& other);
    gString& operator=(const gString& other);
    ~gString();

    gString operator+(const gString& right) const;

    // Decimal text of a signed integer.
    static gString FromInt(int value);

    // Replaces the text with the UTF-8 form of a UTF-16 text; an empty or null text empties it.
    void SetWide(const char16_t* text);
    void SetWide(const gWString& text);

    const char* c_str() const { return text_; }

private:
    // Takes ownership of a buffer made with array new.
    struct Adopt {};
    gString(char* buffer, Adopt) : text_(buffer) {}

    char* text_;
};
