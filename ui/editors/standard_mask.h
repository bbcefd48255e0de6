// The positional edit mask: one mask character per text position, literals
// in between and an optional tail that says whether literals are stored and
// which character marks an empty position. It lays texts into the mask,
// extracts stored values and tells whether a text is complete; it keeps no
// editing state. Positions are characters (code points) of UTF-8 texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace editors {

class TcxStandardMaskCustomItem {
public:
    virtual ~TcxStandardMaskCustomItem() = default;
    // Whether the position takes `c`; a many item converts `c` to its case
    // whatever the answer.
    virtual bool Matches(char32_t& c) const = 0;
    virtual bool IsLiteral() const { return false; }
};

class TcxStandardMaskLiteralItem : public TcxStandardMaskCustomItem {
public:
    explicit TcxStandardMaskLiteralItem(char32_t c) : char_(c) {}
    bool Matches(char32_t& c) const override { return c == char_; }
    bool IsLiteral() const override { return true; }
    char32_t Char() const { return char_; }

private:
    char32_t char_;
};

enum TcxStandardMaskCaseConversion : unsigned char { smcUpper = 0, smcLower = 1, smcNone = 2 };

class TcxStandardMaskManyItem : public TcxStandardMaskCustomItem {
public:
    TcxStandardMaskManyItem(TcxStandardMaskCaseConversion conversion, bool optional)
        : conversion_(conversion), optional_(optional) {}
    bool Matches(char32_t& c) const final;
    TcxStandardMaskCaseConversion CaseConversion() const { return conversion_; }
    bool Optional() const { return optional_; }

protected:
    virtual bool InSet(char32_t c) const = 0;

private:
    TcxStandardMaskCaseConversion conversion_;
    bool optional_;
};

// "0" to "9".
class TcxStandardMaskNumericItem : public TcxStandardMaskManyItem {
public:
    using TcxStandardMaskManyItem::TcxStandardMaskManyItem;

protected:
    bool InSet(char32_t c) const override;
};

// Digits, "+" and "-".
class TcxStandardMaskNumericSymbolItem : public TcxStandardMaskManyItem {
public:
    using TcxStandardMaskManyItem::TcxStandardMaskManyItem;

protected:
    bool InSet(char32_t c) const override;
};

// ASCII letters only.
class TcxStandardMaskAlphaItem : public TcxStandardMaskManyItem {
public:
    using TcxStandardMaskManyItem::TcxStandardMaskManyItem;

protected:
    bool InSet(char32_t c) const override;
};

// ASCII letters and digits.
class TcxStandardMaskAlphaNumericItem : public TcxStandardMaskManyItem {
public:
    using TcxStandardMaskManyItem::TcxStandardMaskManyItem;

protected:
    bool InSet(char32_t c) const override;
};

// Every character.
class TcxStandardMaskASCIIItem : public TcxStandardMaskManyItem {
public:
    using TcxStandardMaskManyItem::TcxStandardMaskManyItem;

protected:
    bool InSet(char32_t c) const override;
};

class TcxStandardMask {
public:
    TcxStandardMask();
    ~TcxStandardMask();

    void Parse(const std::string& mask);
    void ClearMask();

    const std::string& Mask() const { return mask_; }
    int Count() const { return static_cast<int>(items_.size()); }
    const TcxStandardMaskCustomItem& Items(int index) const { return *items_.at(index); }
    char32_t BlankChar() const { return blankChar_; }
    bool FillFromRight() const { return fillFromRight_; }
    bool KeepLiterals() const { return keepLiterals_; }
    // Positions that take typed characters (not literals).
    int ManyCount() const;
    // Whether the blank character is a digit or a letter that some position
    // takes, so that such a typed character could not be told from an empty
    // position.
    bool BlankIsTypeable() const;

    std::string BlankDisplayText() const;
    std::string EmptyValue() const;
    // Lays `text` into the mask; the result has Count characters.
    void Apply(std::string& text, bool useConvertedChars, bool textHasLiterals) const;
    void ExtractValue(std::string& text) const;
    // May convert the case of characters of `text`.
    bool IsComplete(std::string& text) const;

private:
    std::string mask_;
    std::vector<std::unique_ptr<TcxStandardMaskCustomItem>> items_;
    char32_t blankChar_ = '_';
    bool fillFromRight_ = false;
    bool keepLiterals_ = true;
};

}  // namespace editors
