#pragma once
// The engine's window node: a rectangle with a text, child windows and an active child that
// receives the input. Screens derive from it; the root window is a plain one.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CGraphFont;
class CSprite;

class UIWnd {
public:
    // The show/hide effect: even types run backwards; a record blocks input while its type is 0
    // or an even type has run out.
    struct Effect {
        int type = 0;
        int period = 1000;
        int start = 0;
        int16_t x = 0, y = 0;
        float rotate = 0.0f;
        float scale = 1.0f;
    };

    UIWnd();
    virtual ~UIWnd();
    UIWnd(const UIWnd&) = delete;
    UIWnd& operator=(const UIWnd&) = delete;

    // Reads the window from an ini section: position, size, text, state images and sounds, font
    // and, on a first load, the effect named by "effect". Missing keys take 0 or empty.
    virtual void Load(const std::string& iniFile, const std::string& section);
    virtual void LoadFromIni(const std::string& iniFile, const std::string& section, bool reload);
    // Reads the ini section again (when the window came from one), then every child, last first.
    virtual void Reload(int param);
    virtual int OnKeyDown(uintptr_t key, intptr_t lParam);
    virtual int OnKeyUp(uintptr_t key, intptr_t lParam);
    virtual int OnChar(uintptr_t code, intptr_t lParam);
    virtual void MoveBy(int dx, int dy);
    virtual int OnMouseMove(uintptr_t wParam, intptr_t lParam);
    // As OnChar, with three arguments.
    virtual int OnInputEvent(uintptr_t a, uintptr_t b, intptr_t c);
    // Both go up to the parent; 0 at the top.
    virtual int OnCommand(int code);
    virtual int OnCommandParam(int code, intptr_t param);
    virtual int OnActiveChildChanged();
    virtual int Update(int ms);
    virtual int Render();
    virtual UIWnd* AddActiveChild(UIWnd* child);
    virtual UIWnd* AddChild(UIWnd* child, bool inheritFont);
    virtual UIWnd* InsertChildFront(UIWnd* child, bool inheritFont);
    // Erases and deletes the child; the active child stays the same window where it remains.
    virtual void RemoveChild(UIWnd* child);
    virtual int GetActiveIndex() const;
    virtual bool Contains(int x, int y) const;
    // A hook that derived windows may fill; a plain window does nothing.
    virtual void OnHook21(intptr_t argument);
    virtual float GetValue() const;
    virtual void SetState(int state);
    // A hook that derived windows may fill; a plain window does nothing.
    virtual void OnHook24(intptr_t argument);
    virtual void SetText(const std::u16string& text);
    virtual void SetTextA(const char* text);
    virtual std::pair<int, int> GetPosition() const;
    virtual void SetPosition(std::pair<int, int> point);
    virtual int OnMouseWheel(float notches, uintptr_t wParam, intptr_t lParam);
    virtual const char* GetTypeName() const;

    const std::u16string& GetText() const { return text_; }
    UIWnd* GetParent() const { return parent_; }
    // The non-null children in order.
    int GetChildCount() const;
    UIWnd* GetChild(int index) const;
    UIWnd* GetActiveChild() const;
    int GetState() const { return wndState_; }
    void SetName(const std::string& name);
    const char* WndName() const { return name_; }
    void SetSize(int width, int height);
    bool IsHidden() const { return flags_ & kHiddenFlag; }
    void SetHidden(bool hidden);
    void SetEffect(const Effect& effect);
    void SetStateSounds(const std::string& normalActive, const std::string& activePress);
    void SetHighlightedBounds(bool highlighted);

protected:
    static constexpr uint8_t kHiddenFlag = 1;
    static constexpr uint8_t kHighlightFlag = 8;

    // Set while the window lives and cleared by its destructor: a walk over children holds a
    // copy, so a call that deletes this window ends the walk without touching it again.
    std::shared_ptr<bool> Liveness() const { return alive_; }
    bool HasChild(const UIWnd* child) const;
    CSprite* GetImage(int state) const { return images_[state]; }
    // The non-null children, copied so a call may change the list.
    std::vector<UIWnd*> ChildrenSnapshot() const;

    std::u16string text_;
    std::string iniFile_;
    std::string iniSection_;
    UIWnd* parent_ = nullptr;
    std::vector<UIWnd*> wndChildren_{nullptr};
    char name_[24] = {};
    int8_t activeIndex_ = -1;
    int16_t wndX_ = 0, wndY_ = 0;
    int16_t iniX_ = 0, iniY_ = 0;
    int16_t wndWidth_ = 0, wndHeight_ = 0;
    int8_t wndState_ = 1;
    int8_t xAlign_ = 0, yAlign_ = 0;
    uint8_t flipFlags_ = 0;
    CSprite* images_[12] = {};
    CGraphFont* wndFont_ = nullptr;
    int elapsedMs_ = 0;
    char sndNormalActive_[16] = {};
    char sndActivePress_[16] = {};
    uint8_t flags_ = 0;
    std::unique_ptr<Effect> effect_;

private:
    // The child drops its font and shares this window's.
    void InheritFont(UIWnd* child) const;
    bool BlocksInput() const;
    bool EffectRunning() const;
    void ApplyEffectTransform() const;
    // Offers the call to the children from last to first until one returns non-zero.
    template <class Call>
    int UntilHandledFromLast(Call call);
    template <class Call>
    int ToActiveChild(Call call);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The window that receives input after the registered list; cleared when it is destroyed.
extern UIWnd* uiActiveWindow;
