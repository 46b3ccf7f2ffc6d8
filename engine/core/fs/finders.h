#pragma once
// Search callbacks run on each search folder in turn.
#include <string>

class cBaseFinder {
public:
    // The wanted path: its folder part (with a trailing backslash, backslashes only) and name.
    explicit cBaseFinder(const std::string& wanted);
    virtual ~cBaseFinder() = default;
    // True when the wanted file is in the folder (which ends in a backslash, or is empty for
    // an absolute wanted path); the result then names it.
    virtual bool Check(const std::string& folder) = 0;

    const std::string& GetFolderPart() const { return folderPart_; }
    const std::string& GetFileName() const { return fileName_; }
    const std::string& GetResult() const { return result_; }
    int GetFlag() const { return flag_; }

protected:
    std::string folderPart_;
    std::string fileName_;
    std::string result_;
    int flag_ = 0;
};

class cFileFinder : public cBaseFinder {
public:
    using cBaseFinder::cBaseFinder;
    bool Check(const std::string& folder) override;
};

// Finds a font in its XML form (extension "fxml", flag 1) or else its bitmap form ("fh", flag 0).
class cFontFinder : public cBaseFinder {
public:
    using cBaseFinder::cBaseFinder;
    bool Check(const std::string& folder) override;
};
