#include "platform/Classes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabulon {
namespace {

using ::testing::ElementsAre;

// A component that logs its notices and destruction, and may hold a reference
// to another component that it drops when told of its removal.
class TLogComponent : public TComponent {
public:
    TLogComponent(TComponent* AOwner, std::vector<std::string>& Log, const std::string& AName)
        : TComponent(AOwner), FLog(Log) {
        SetName(AName);
    }
    ~TLogComponent() override {
        FLog.push_back("~" + Name() + (FRef ? " ref=" + FRef->Name() : ""));
    }
    void SetRef(TComponent* Value) {
        if (FRef) RemoveFreeNotification(FRef);
        FRef = Value;
        if (FRef) FreeNotification(FRef);
    }
    TComponent* Ref() const { return FRef; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove) {
            FLog.push_back(Name() + " told " + AComponent->Name());
            if (AComponent == FRef) FRef = nullptr;
        }
        TComponent::Notification(AComponent, Operation);
    }

private:
    std::vector<std::string>& FLog;
    TComponent* FRef = nullptr;
};

TEST(ComponentOwnership, OwnerDestroysChildrenInReverseOrderOfCreation) {
    std::vector<std::string> Log;
    auto Owner = std::make_unique<TComponent>();
    new TLogComponent(Owner.get(), Log, "A");
    new TLogComponent(Owner.get(), Log, "B");
    new TLogComponent(Owner.get(), Log, "C");
    ASSERT_EQ(Owner->ComponentCount(), 3);
    Owner.reset();
    // Each removal is passed on to the siblings still alive.
    EXPECT_THAT(Log, ElementsAre("~C", "B told C", "A told C", "~B", "A told B", "~A"));
}

TEST(ComponentOwnership, DestroyedChildLeavesItsOwnerAndTellsIt) {
    std::vector<std::string> Log;
    TLogComponent Owner(nullptr, Log, "Owner");
    auto* A = new TLogComponent(&Owner, Log, "A");
    auto* B = new TLogComponent(&Owner, Log, "B");
    EXPECT_EQ(A->Owner(), &Owner);
    delete A;
    EXPECT_EQ(Owner.ComponentCount(), 1);
    EXPECT_EQ(Owner.Components(0), B);
    EXPECT_EQ(Owner.FindComponent("A"), nullptr);
    EXPECT_THAT(Log, ElementsAre("~A", "Owner told A", "B told A"));
}

TEST(ComponentOwnership, GrandchildrenGoWithTheirOwner) {
    std::vector<std::string> Log;
    {
        TComponent Root;
        auto* Parent = new TLogComponent(&Root, Log, "Parent");
        new TLogComponent(Parent, Log, "Child");
    }
    // The parent is past its own destructor when the child goes, so only the
    // base part of it hears of the child.
    EXPECT_THAT(Log, ElementsAre("~Parent", "~Child"));
}

TEST(ComponentNotices, DestroyingAReferencedComponentClearsTheReference) {
    std::vector<std::string> Log;
    auto Referrer = std::make_unique<TLogComponent>(nullptr, Log, "Exporter");
    auto* Dataset = new TLogComponent(nullptr, Log, "Dataset");
    Referrer->SetRef(Dataset);
    delete Dataset;
    EXPECT_EQ(Referrer->Ref(), nullptr);
    EXPECT_THAT(Log, ElementsAre("~Dataset", "Exporter told Dataset"));
}

TEST(ComponentNotices, ReferrerDestroyedFirstIsNeverToldLater) {
    std::vector<std::string> Log;
    auto Dataset = std::make_unique<TLogComponent>(nullptr, Log, "Dataset");
    auto* Referrer = new TLogComponent(nullptr, Log, "Exporter");
    Referrer->SetRef(Dataset.get());
    Referrer->SetRef(Dataset.get());
    // The referrers never unregister themselves: their registrations must end
    // with them.
    auto* Silent = new TLogComponent(nullptr, Log, "Silent");
    Silent->FreeNotification(Dataset.get());
    delete Silent;
    delete Referrer;
    Dataset.reset();
    EXPECT_THAT(Log, ElementsAre("~Silent", "~Exporter ref=Dataset", "~Dataset"));
}

TEST(ComponentNotices, RegisteringTwiceTellsOnce) {
    std::vector<std::string> Log;
    TLogComponent Referrer(nullptr, Log, "Exporter");
    auto* Dataset = new TLogComponent(nullptr, Log, "Dataset");
    Referrer.FreeNotification(Dataset);
    Referrer.FreeNotification(Dataset);
    delete Dataset;
    EXPECT_THAT(Log, ElementsAre("~Dataset", "Exporter told Dataset"));
}

TEST(ComponentNotices, RemoveFreeNotificationEndsTheNotices) {
    std::vector<std::string> Log;
    TLogComponent Referrer(nullptr, Log, "Exporter");
    auto* Dataset = new TLogComponent(nullptr, Log, "Dataset");
    Referrer.FreeNotification(Dataset);
    Referrer.RemoveFreeNotification(Dataset);
    delete Dataset;
    EXPECT_THAT(Log, ElementsAre("~Dataset"));
}

TEST(ComponentNotices, SiblingReferenceIsClearedWhenTheOwnerGoes) {
    // The dataset is created after the exporter, so the owner destroys it first.
    std::vector<std::string> Log;
    {
        TComponent Form;
        auto* Exporter = new TLogComponent(&Form, Log, "Exporter");
        auto* Dataset = new TLogComponent(&Form, Log, "Dataset");
        Exporter->SetRef(Dataset);
    }
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.front(), "~Dataset");
    EXPECT_EQ(Log.back(), "~Exporter");
}

TEST(ComponentNames, NamesAreUniqueAmongTheOwnersComponents) {
    std::vector<std::string> Log;
    TComponent Owner;
    auto* A = new TLogComponent(&Owner, Log, "Table1");
    auto* B = new TLogComponent(&Owner, Log, "Table2");
    EXPECT_EQ(Owner.FindComponent("TABLE2"), B);
    EXPECT_EQ(Owner.FindComponent(""), nullptr);
    try {
        B->SetName("table1");
        FAIL() << "no exception";
    } catch (const EComponentError& E) {
        EXPECT_STREQ(E.what(), "A component named table1 already exists");
    }
    EXPECT_EQ(B->Name(), "Table2");
    A->SetName("TABLE1");
    EXPECT_EQ(A->Name(), "TABLE1");
    A->SetName("");
    B->SetName("");
    EXPECT_EQ(Owner.FindComponent(""), nullptr);
    TComponent Unowned;
    Unowned.SetName("Table2");
    EXPECT_EQ(Unowned.Name(), "Table2");
}

TEST(ComponentNames, ComponentsIndexOutsideTheListRaises) {
    TComponent Owner;
    new TComponent(&Owner);
    EXPECT_THROW(Owner.Components(-1), EListError);
    try {
        Owner.Components(1);
        FAIL() << "no exception";
    } catch (const EListError& E) {
        EXPECT_STREQ(E.what(), "List index out of bounds (1)");
    }
}

TEST(ComponentRegistry, CreatesRegisteredClassesByName) {
    TComponent Owner;
    TComponent* M = CreateComponentByClassName("tdatamodule", &Owner);
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->ClassName(), "TDataModule");
    EXPECT_EQ(M->Owner(), &Owner);
    EXPECT_EQ(CreateComponentByClassName("TNoSuchThing", &Owner), nullptr);
    EXPECT_EQ(Owner.ComponentCount(), 1);

    RegisterComponentClass("TRegistryProbe", [](TComponent* O) {
        auto* C = new TComponent(O);
        C->SetName("first");
        return C;
    });
    RegisterComponentClass("TRegistryProbe", [](TComponent* O) {
        auto* C = new TComponent(O);
        C->SetName("second");
        return C;
    });
    EXPECT_EQ(CreateComponentByClassName("TRegistryProbe", &Owner)->Name(), "second");
}

struct TKeyCase {
    const char* Query;
    int Index;
    const char* Value;
};

TEST(StringListKeys, KeyValueMatching) {
    const TStringList List{
        "plain line",            // no "=": never a key
        " Amount \t= 0.0 ",      // blanks around both sides
        "AMOUNT=first wins not",  // a second line for the same key
        "\x01Price\x1f=\t#,##0\r",  // control characters trimmed
        "=empty key",
        "Name=a=b",              // only the first "=" separates
        "\xC3\x89t\xC3\xA9=accents",
    };
    const TKeyCase Cases[] = {
        {"amount", 1, "0.0"},   {"  AMOUNT ", 1, "0.0"}, {"price", 3, "#,##0"},
        {"", 4, "empty key"},   {"name", 5, "a=b"},      {"plain line", -1, ""},
        {"\xC3\x89t\xC3\xA9", 6, "accents"},  {"\xC3\xA9t\xC3\xA9", -1, ""}, {"Amoun", -1, ""},
    };
    for (const TKeyCase& C : Cases) {
        SCOPED_TRACE(C.Query);
        EXPECT_EQ(List.IndexOfName(C.Query), C.Index);
        EXPECT_EQ(List.Values(C.Query), C.Value);
    }
    EXPECT_EQ(List.Names(0), "");
    EXPECT_EQ(List.ValueFromIndex(0), "");
    EXPECT_EQ(List.Names(1), "Amount");
    EXPECT_EQ(List.Names(3), "Price");
    EXPECT_EQ(List.ValueFromIndex(2), "first wins not");
}

TEST(StringListKeys, SetValuesReplacesAppendsAndDeletes) {
    TStringList List{"a=1", "B = 2", "c=3"};
    List.SetValues("b", "20");
    List.SetValues("d", "4");
    List.SetValues("A", "");
    List.SetValues("missing", "");
    EXPECT_EQ(List.Lines(), (std::vector<std::string>{"b=20", "c=3", "d=4"}));
}

TEST(StringList, IndexOfIgnoresCase) {
    const TStringList List{"Alpha", "beta", "BETA"};
    EXPECT_EQ(List.IndexOf("ALPHA"), 0);
    EXPECT_EQ(List.IndexOf("Beta"), 1);
    EXPECT_EQ(List.IndexOf("gamma"), -1);
}

TEST(StringList, TextSplitsAtEveryLineBreakAndJoinsWithCrLf) {
    const struct {
        const char* Text;
        std::vector<std::string> Lines;
    } Cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\n", {"one"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
        {"\r\n", {""}},
        {"x\r\n\r\n", {"x", ""}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(C.Text)));
        TStringList List;
        List.SetText(C.Text);
        EXPECT_EQ(List.Lines(), C.Lines);
    }
    const TStringList List{"a", "", "\xD0\x96"};
    EXPECT_EQ(List.Text(), "a\r\n\r\n\xD0\x96\r\n");
    EXPECT_EQ(TStringList().Text(), "");
}

TEST(StringList, IndexErrorsRaiseListError) {
    TStringList List{"a", "b"};
    const struct {
        const char* Operation;
        std::function<void()> Run;
        const char* Message;
    } Cases[] = {
        {"Strings", [&] { (void)List.Strings(2); }, "List index out of bounds (2)"},
        {"operator[]", [&] { (void)List[-1]; }, "List index out of bounds (-1)"},
        {"SetStrings", [&] { List.SetStrings(5, "x"); }, "List index out of bounds (5)"},
        {"Delete", [&] { List.Delete(2); }, "List index out of bounds (2)"},
        {"Insert", [&] { List.Insert(3, "x"); }, "List index out of bounds (3)"},
        {"Names", [&] { (void)List.Names(9); }, "List index out of bounds (9)"},
        {"ValueFromIndex", [&] { (void)List.ValueFromIndex(-3); }, "List index out of bounds (-3)"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Operation);
        try {
            C.Run();
            ADD_FAILURE() << "no exception";
        } catch (const EListError& E) {
            EXPECT_STREQ(E.what(), C.Message);
        }
    }
    EXPECT_EQ(List.Lines(), (std::vector<std::string>{"a", "b"}));
    List.Insert(2, "end");
    List.Insert(0, "start");
    EXPECT_EQ(List.Lines(), (std::vector<std::string>{"start", "a", "b", "end"}));
}

TEST(StringList, AssignCopiesFromStringsOnly) {
    TStringList Target{"old"};
    const TStringList Source{"x", "y"};
    Target.Assign(&Source);
    EXPECT_EQ(Target, Source);
    const TComponent NotAList;
    Target.Assign(&NotAList);
    Target.Assign(nullptr);
    Target.Assign(&Target);
    EXPECT_EQ(Target.Lines(), (std::vector<std::string>{"x", "y"}));
}

TEST(StringList, EveryChangeGrowsTheChangeCount) {
    TStringList List{"k=v"};
    const TStringList Other{"z"};
    const struct {
        const char* Operation;
        std::function<void()> Run;
    } Changes[] = {
        {"Add", [&] { List.Add("a"); }},
        {"Insert", [&] { List.Insert(0, "b"); }},
        {"SetStrings", [&] { List.SetStrings(0, "c"); }},
        {"Delete", [&] { List.Delete(0); }},
        {"SetValues", [&] { List.SetValues("k", "w"); }},
        {"SetText", [&] { List.SetText("p\nq"); }},
        {"Assign", [&] { List.Assign(&Other); }},
        {"Clear", [&] { List.Clear(); }},
    };
    for (const auto& C : Changes) {
        SCOPED_TRACE(C.Operation);
        const std::uint64_t Before = List.ChangeCount();
        C.Run();
        EXPECT_GT(List.ChangeCount(), Before);
    }
    const std::uint64_t Before = List.ChangeCount();
    (void)List.Text();
    (void)List.IndexOfName("k");
    EXPECT_EQ(List.ChangeCount(), Before);
}

}  // namespace
}  // namespace tabulon
