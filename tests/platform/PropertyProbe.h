/*
 * Declares TProbeMode with its TEnumInfo and set type, a small persistent TProbeOptions, and
 * TProbe, whose table lists its own properties after those of TComponent. Both tables are
 * function-local statics built on the first call and shared by all instances. Each declared
 * default matches its field's initializer, so a new TProbe already holds its defaults. Lines, Font
 * and Options are owned through unique_ptr and exposed only by getters, so they change through
 * their contents; Peer is a plain pointer that free notification clears.
 */
#pragma once
// A test component with one published property of every kind; each setter
// records its property's name, so tests can see the order they were applied in.
#include <memory>
#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/Properties.h"

namespace tabulon::test {

enum TProbeMode { pmFast, pmSafe, pmExact };
using TProbeModes = TSet<TProbeMode>;
// The names follow the enum order, since a name's index is its value: pmExact is 2.
inline const TEnumInfo TProbeModeInfo{"TProbeMode", {"pmFast", "pmSafe", "pmExact"}};

class TProbeOptions : public TPersistent {
public:
    std::string ClassName() const override { return "TProbeOptions"; }
    // Assign copies only from another TProbeOptions; any other source leaves this object
    // unchanged.
    void Assign(const TPersistent* Source) override {
        if (const auto* O = dynamic_cast<const TProbeOptions*>(Source)) {
            FCaption = O->FCaption;
            FLevel = O->FLevel;
        }
    }
    const TPropertyTable& Properties() const override {
        // The defaults "Opt" and 1 match the field initializers below.
        static const TPropertyTable Table({
            prop::String("Caption", &TProbeOptions::Caption, &TProbeOptions::SetCaption, "Opt"),
            prop::Integer("Level", &TProbeOptions::Level, &TProbeOptions::SetLevel, 1),
        });
        return Table;
    }
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& V) { FCaption = V; }
    int Level() const { return FLevel; }
    void SetLevel(int V) { FLevel = V; }

private:
    std::string FCaption = "Opt";
    int FLevel = 1;
};

class TProbe : public TComponent {
public:
    explicit TProbe(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    std::string ClassName() const override { return "TProbe"; }
    const TPropertyTable& Properties() const override {
        // Passing TComponent::Properties() as the parent puts the component's own properties
        // first. Lines, Font and Options get no setter, and Peer is declared with the class name
        // TProbe, which SetComponent checks.
        static const TPropertyTable Table(
            TComponent::Properties(), {
                                          prop::String("Text", &TProbe::Text, &TProbe::SetText, "hello"),
                                          prop::Integer("Count", &TProbe::Count, &TProbe::SetCount, 5),
                                          prop::Boolean("Enabled", &TProbe::Enabled, &TProbe::SetEnabled, true),
                                          prop::Char("Quote", &TProbe::Quote, &TProbe::SetQuote, '"'),
                                          prop::Enum("Mode", TProbeModeInfo, &TProbe::Mode, &TProbe::SetMode, pmSafe),
                                          prop::Set("Modes", TProbeModeInfo, "TProbeModes", &TProbe::Modes,
                                                    &TProbe::SetModes, TProbeModes{pmFast}),
                                          prop::Color("Color", &TProbe::Color, &TProbe::SetColor, clBtnFace),
                                          prop::Strings("Lines", &TProbe::Lines),
                                          prop::Font("Font", &TProbe::Font),
                                          prop::Object("Options", "TProbeOptions", &TProbe::Options),
                                          prop::Component("Peer", "TProbe", &TProbe::Peer, &TProbe::SetPeer),
                                          prop::String("Title", &TProbe::Title, &TProbe::SetTitle),
                                          prop::Integer("Small", &TProbe::Small, &TProbe::SetSmall),
                                      });
        return Table;
    }

    std::string Text() const { return FText; }
    void SetText(const std::string& V) {
        Log("Text");
        FText = V;
    }
    int Count() const { return FCount; }
    void SetCount(int V) {
        Log("Count");
        FCount = V;
    }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool V) {
        Log("Enabled");
        FEnabled = V;
    }
    char Quote() const { return FQuote; }
    void SetQuote(char V) {
        Log("Quote");
        FQuote = V;
    }
    TProbeMode Mode() const { return FMode; }
    void SetMode(TProbeMode V) {
        Log("Mode");
        FMode = V;
    }
    TProbeModes Modes() const { return FModes; }
    void SetModes(TProbeModes V) {
        Log("Modes");
        FModes = V;
    }
    TColor Color() const { return FColor; }
    void SetColor(TColor V) {
        Log("Color");
        FColor = V;
    }
    // The getters are const but return non-const pointers, so the owned objects can be changed
    // even through a const TProbe.
    TStrings* Lines() const { return FLines.get(); }
    TFont* Font() const { return FFont.get(); }
    TProbeOptions* Options() const { return FOptions.get(); }
    TProbe* Peer() const { return FPeer; }
    void SetPeer(TProbe* V) {
        // The old peer is unregistered before the pointer changes and the new one registered
        // after; unlike the other setters, SetPeer adds nothing to SetLog.
        if (FPeer) RemoveFreeNotification(FPeer);
        FPeer = V;
        if (FPeer) FreeNotification(FPeer);
    }
    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& V) {
        Log("Title");
        FTitle = V;
    }
    short Small() const { return FSmall; }
    void SetSmall(short V) {
        Log("Small");
        FSmall = V;
    }

    // Public so tests can compare it directly.
    std::vector<std::string> SetLog;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        // When the peer is being removed the pointer is cleared, so Peer() does not return the
        // object being freed; the base class still gets the call.
        if (Operation == opRemove && AComponent == FPeer) FPeer = nullptr;
        TComponent::Notification(AComponent, Operation);
    }

private:
    void Log(const char* Name) { SetLog.emplace_back(Name); }

    std::string FText = "hello";
    int FCount = 5;
    bool FEnabled = true;
    char FQuote = '"';
    TProbeMode FMode = pmSafe;
    TProbeModes FModes{pmFast};
    TColor FColor = clBtnFace;
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
    std::unique_ptr<TProbeOptions> FOptions = std::make_unique<TProbeOptions>();
    TProbe* FPeer = nullptr;
    std::string FTitle;
    // short gives the -32768..32767 range that the integer error cases check.
    short FSmall = 0;
};

}  // namespace tabulon::test
