/*
 * Tests component ownership, free notices, names and the class registry, then TStringList.
 * TLogComponent writes each destruction and each opRemove notice it receives into a log shared by
 * the test, so the tests compare that log to check the order of destruction and which components
 * were told of which. The name tests check that names are unique within one owner without regard
 * to case. The string list tests cover key=value lookup with trimming, line splitting and joining,
 * index errors, Assign and the change count.
 */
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
    // The name is set after the base constructor has joined the owner, so it is checked against
    // the owner's other components.
    TLogComponent(TComponent* AOwner, std::vector<std::string>& Log, const std::string& AName)
        : TComponent(AOwner), FLog(Log) {
        SetName(AName);
    }
    // " ref=" appears only while FRef is still set, which is how the tests see whether a notice
    // cleared the reference; the referenced component must still be alive here.
    ~TLogComponent() override { FLog.push_back("~" + Name() + (FRef ? " ref=" + FRef->Name() : "")); }
    // The old target is unregistered before the new one is registered, so calling this twice with
    // the same component leaves one registration.
    void SetRef(TComponent* Value) {
        if (FRef) RemoveFreeNotification(FRef);
        FRef = Value;
        if (FRef) FreeNotification(FRef);
    }
    TComponent* Ref() const { return FRef; }

protected:
    // Only opRemove is logged, and FRef is cleared only when it is the component going; every
    // notice still reaches the base.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove) {
            FLog.push_back(Name() + " told " + AComponent->Name());
            if (AComponent == FRef) FRef = nullptr;
        }
        TComponent::Notification(AComponent, Operation);
    }

private:
    // Held by reference, so each test declares its log before its components, and the log then
    // outlives them.
    std::vector<std::string>& FLog;
    TComponent* FRef = nullptr;
};

// Created A, B, C and destroyed C, B, A.
TEST(ComponentOwnership, OwnerDestroysChildrenInReverseOrderOfCreation) {
    std::vector<std::string> log;
    auto owner = std::make_unique<TComponent>();
    new TLogComponent(owner.get(), log, "A");
    new TLogComponent(owner.get(), log, "B");
    new TLogComponent(owner.get(), log, "C");
    ASSERT_EQ(owner->ComponentCount(), 3);
    owner.reset();
    // Siblings going with their owner hear nothing of each other: a reference
    // between them is kept through FreeNotification.
    EXPECT_THAT(log, ElementsAre("~C", "~B", "~A"));
}

// A child deleted on its own logs first, then its owner is told, then the owner's remaining
// component.
TEST(ComponentOwnership, DestroyedChildLeavesItsOwnerAndTellsIt) {
    std::vector<std::string> log;
    TLogComponent owner(nullptr, log, "Owner");
    auto* a = new TLogComponent(&owner, log, "A");
    auto* b = new TLogComponent(&owner, log, "B");
    EXPECT_EQ(a->Owner(), &owner);
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_EQ(owner.FindComponent("A"), nullptr);
    EXPECT_THAT(log, ElementsAre("~A", "Owner told A", "B told A"));
}

TEST(ComponentOwnership, GrandchildrenGoWithTheirOwner) {
    std::vector<std::string> log;
    {
        // A plain TComponent logs nothing, so only the two TLogComponents appear.
        TComponent root;
        auto* parent = new TLogComponent(&root, log, "Parent");
        new TLogComponent(parent, log, "Child");
    }
    // The parent is past its own destructor when the child goes, so only the
    // base part of it hears of the child.
    EXPECT_THAT(log, ElementsAre("~Parent", "~Child"));
}

// Neither component has an owner, so the notice comes only from the FreeNotification made by
// SetRef.
TEST(ComponentNotices, DestroyingAReferencedComponentClearsTheReference) {
    std::vector<std::string> log;
    auto referrer = std::make_unique<TLogComponent>(nullptr, log, "Exporter");
    auto* dataset = new TLogComponent(nullptr, log, "Dataset");
    referrer->SetRef(dataset);
    delete dataset;
    EXPECT_EQ(referrer->Ref(), nullptr);
    EXPECT_THAT(log, ElementsAre("~Dataset", "Exporter told Dataset"));
}

TEST(ComponentNotices, ReferrerDestroyedFirstIsNeverToldLater) {
    std::vector<std::string> log;
    auto dataset = std::make_unique<TLogComponent>(nullptr, log, "Dataset");
    auto* referrer = new TLogComponent(nullptr, log, "Exporter");
    referrer->SetRef(dataset.get());
    // The second call unregisters and registers again, leaving a single registration.
    referrer->SetRef(dataset.get());
    // The referrers never unregister themselves: their registrations must end
    // with them.
    auto* silent = new TLogComponent(nullptr, log, "Silent");
    silent->FreeNotification(dataset.get());
    delete silent;
    delete referrer;
    // The log holds no "told" lines: the dataset tells none of the referrers already destroyed.
    dataset.reset();
    EXPECT_THAT(log, ElementsAre("~Silent", "~Exporter ref=Dataset", "~Dataset"));
}

// Two registrations of the same pair give one notice.
TEST(ComponentNotices, RegisteringTwiceTellsOnce) {
    std::vector<std::string> log;
    TLogComponent referrer(nullptr, log, "Exporter");
    auto* dataset = new TLogComponent(nullptr, log, "Dataset");
    referrer.FreeNotification(dataset);
    referrer.FreeNotification(dataset);
    delete dataset;
    EXPECT_THAT(log, ElementsAre("~Dataset", "Exporter told Dataset"));
}

TEST(ComponentNotices, RemoveFreeNotificationEndsTheNotices) {
    std::vector<std::string> log;
    TLogComponent referrer(nullptr, log, "Exporter");
    auto* dataset = new TLogComponent(nullptr, log, "Dataset");
    referrer.FreeNotification(dataset);
    referrer.RemoveFreeNotification(dataset);
    delete dataset;
    EXPECT_THAT(log, ElementsAre("~Dataset"));
}

TEST(ComponentNotices, SiblingReferenceIsClearedWhenTheOwnerGoes) {
    // The dataset is created after the exporter, so the owner destroys it first.
    std::vector<std::string> log;
    {
        TComponent form;
        auto* exporter = new TLogComponent(&form, log, "Exporter");
        auto* dataset = new TLogComponent(&form, log, "Dataset");
        exporter->SetRef(dataset);
    }
    ASSERT_FALSE(log.empty());
    // Only the ends are checked: the last entry has no " ref=", so the exporter was told and
    // dropped its reference before it went.
    EXPECT_EQ(log.front(), "~Dataset");
    EXPECT_EQ(log.back(), "~Exporter");
}

// FindComponent ignores case, and the empty name is never found.
TEST(ComponentNames, NamesAreUniqueAmongTheOwnersComponents) {
    std::vector<std::string> log;
    TComponent owner;
    auto* a = new TLogComponent(&owner, log, "Table1");
    auto* b = new TLogComponent(&owner, log, "Table2");
    EXPECT_EQ(owner.FindComponent("TABLE2"), b);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    try {
        // Differs from a sibling's name only in case, so it raises and leaves the name as it was.
        b->SetName("table1");
        FAIL() << "no exception";
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "A component named table1 already exists");
    }
    EXPECT_EQ(b->Name(), "Table2");
    // A component may change the case of its own name without clashing with itself.
    a->SetName("TABLE1");
    EXPECT_EQ(a->Name(), "TABLE1");
    a->SetName("");
    b->SetName("");
    // Several components with empty names do not clash and are not found.
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    TComponent unowned;
    // A component without an owner has no siblings to clash with.
    unowned.SetName("Table2");
    EXPECT_EQ(unowned.Name(), "Table2");
}

// Renaming or deleting a component frees its old name for another.
TEST(ComponentNames, ANameIsFreeAgainOnceItsComponentIsRenamedOrGone) {
    std::vector<std::string> log;
    TComponent owner;
    auto* a = new TLogComponent(&owner, log, "Table1");
    a->SetName("Orders");
    EXPECT_EQ(owner.FindComponent("table1"), nullptr);
    EXPECT_EQ(owner.FindComponent("ORDERS"), a);
    auto* b = new TLogComponent(&owner, log, "Table1");
    EXPECT_EQ(owner.FindComponent("Table1"), b);
    delete a;
    EXPECT_EQ(owner.FindComponent("Orders"), nullptr);
    b->SetName("orders");
    EXPECT_EQ(owner.FindComponent("Orders"), b);
    EXPECT_EQ(owner.FindComponent("Table1"), nullptr);
}

// Both a negative index and an index equal to the count raise, and the message carries the index.
TEST(ComponentNames, ComponentsIndexOutsideTheListRaises) {
    TComponent owner;
    new TComponent(&owner);
    EXPECT_THROW(owner.Components(-1), EListError);
    try {
        owner.Components(1);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (1)");
    }
}

TEST(ComponentRegistry, CreatesRegisteredClassesByName) {
    TComponent owner;
    // Class names are looked up without regard to case.
    TComponent* m = CreateComponentByClassName("tdatamodule", &owner);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ClassName(), "TDataModule");
    EXPECT_EQ(m->Owner(), &owner);
    EXPECT_EQ(CreateComponentByClassName("TNoSuchThing", &owner), nullptr);
    // An unknown class name creates nothing, so the count stays at one.
    EXPECT_EQ(owner.ComponentCount(), 1);

    RegisterComponentClass("TRegistryProbe", [](TComponent* O) {
        auto* c = new TComponent(O);
        c->SetName("first");
        return c;
    });
    RegisterComponentClass("TRegistryProbe", [](TComponent* O) {
        auto* c = new TComponent(O);
        c->SetName("second");
        return c;
    });
    // A second registration under the same name replaces the first.
    EXPECT_EQ(CreateComponentByClassName("TRegistryProbe", &owner)->Name(), "second");
}

// An Index of -1 with an empty Value means that no line has the queried key.
struct TKeyCase {
    const char* Query;
    int Index;
    const char* Value;
};

TEST(StringListKeys, KeyValueMatching) {
    const TStringList list{
        "plain line",               // no "=": never a key
        " Amount \t= 0.0 ",         // blanks around both sides
        "AMOUNT=first wins not",    // a second line for the same key
        "\x01Price\x1f=\t#,##0\r",  // control characters trimmed
        "=empty key",
        "Name=a=b",  // only the first "=" separates
        "\xC3\x89t\xC3\xA9=accents",
    };
    // Queries are trimmed and compared without regard to ASCII case; bytes above 0x7F match only
    // byte for byte, and a prefix such as "Amoun" never matches.
    const TKeyCase cases[] = {
        {"amount", 1, "0.0"},
        {"  AMOUNT ", 1, "0.0"},
        {"price", 3, "#,##0"},
        {"", 4, "empty key"},
        {"name", 5, "a=b"},
        {"plain line", -1, ""},
        {"\xC3\x89t\xC3\xA9", 6, "accents"},
        {"\xC3\xA9t\xC3\xA9", -1, ""},
        {"Amoun", -1, ""},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Query);
        EXPECT_EQ(list.IndexOfName(c.Query), c.Index);
        EXPECT_EQ(list.Values(c.Query), c.Value);
    }
    // A line without "=" has an empty name and an empty value; names come back trimmed.
    EXPECT_EQ(list.Names(0), "");
    EXPECT_EQ(list.ValueFromIndex(0), "");
    EXPECT_EQ(list.Names(1), "Amount");
    EXPECT_EQ(list.Names(3), "Price");
    EXPECT_EQ(list.ValueFromIndex(2), "first wins not");
}

// SetValues rewrites the first matching line in the query's spelling ("B = 2" becomes "b=20"),
// appends an unknown key at the end, deletes the line on an empty value, and ignores an empty
// value for a missing key.
TEST(StringListKeys, SetValuesReplacesAppendsAndDeletes) {
    TStringList list{"a=1", "B = 2", "c=3"};
    list.SetValues("b", "20");
    list.SetValues("d", "4");
    list.SetValues("A", "");
    list.SetValues("missing", "");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"b=20", "c=3", "d=4"}));
}

// The first line that matches without regard to case wins.
TEST(StringList, IndexOfIgnoresCase) {
    const TStringList list{"Alpha", "beta", "BETA"};
    EXPECT_EQ(list.IndexOf("ALPHA"), 0);
    EXPECT_EQ(list.IndexOf("Beta"), 1);
    EXPECT_EQ(list.IndexOf("gamma"), -1);
}

// CR, LF and CRLF each end a line, and a break at the very end adds no empty line, so "a\r\r\nb"
// gives "a", "", "b"; Text puts CRLF after every line, including the last.
TEST(StringList, TextSplitsAtEveryLineBreakAndJoinsWithCrLf) {
    const struct {
        const char* Text;
        std::vector<std::string> Lines;
    } cases[] = {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Text)));
        TStringList list;
        list.SetText(c.Text);
        EXPECT_EQ(list.Lines(), c.Lines);
    }
    const TStringList list{"a", "", "\xD0\x96"};
    EXPECT_EQ(list.Text(), "a\r\n\r\n\xD0\x96\r\n");
    EXPECT_EQ(TStringList().Text(), "");
}

// Each case raises EListError naming the index and leaves the list unchanged.
TEST(StringList, IndexErrorsRaiseListError) {
    TStringList list{"a", "b"};
    const struct {
        const char* Operation;
        std::function<void()> Run;
        const char* Message;
    } cases[] = {
        {"Strings", [&] { (void)list.Strings(2); }, "List index out of bounds (2)"},
        {"operator[]", [&] { (void)list[-1]; }, "List index out of bounds (-1)"},
        {"SetStrings", [&] { list.SetStrings(5, "x"); }, "List index out of bounds (5)"},
        {"Delete", [&] { list.Delete(2); }, "List index out of bounds (2)"},
        {"Insert", [&] { list.Insert(3, "x"); }, "List index out of bounds (3)"},
        {"Names", [&] { (void)list.Names(9); }, "List index out of bounds (9)"},
        {"ValueFromIndex", [&] { (void)list.ValueFromIndex(-3); }, "List index out of bounds (-3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Operation);
        try {
            c.Run();
            ADD_FAILURE() << "no exception";
        } catch (const EListError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "b"}));
    // Insert accepts an index equal to the count, which appends; only beyond that does it raise.
    list.Insert(2, "end");
    list.Insert(0, "start");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"start", "a", "b", "end"}));
}

TEST(StringList, AssignCopiesFromStringsOnly) {
    TStringList target{"old"};
    const TStringList source{"x", "y"};
    target.Assign(&source);
    EXPECT_EQ(target, source);
    const TComponent notAList;
    // Another kind of component, nullptr and the list itself all leave the list as it was, without
    // raising.
    target.Assign(&notAList);
    target.Assign(nullptr);
    target.Assign(&target);
    EXPECT_EQ(target.Lines(), (std::vector<std::string>{"x", "y"}));
}

// Each mutating call raises ChangeCount, even Clear and Delete.
TEST(StringList, EveryChangeGrowsTheChangeCount) {
    TStringList list{"k=v"};
    const TStringList Other{"z"};
    const struct {
        const char* Operation;
        std::function<void()> Run;
    } changes[] = {
        {"Add", [&] { list.Add("a"); }},
        {"Insert", [&] { list.Insert(0, "b"); }},
        {"SetStrings", [&] { list.SetStrings(0, "c"); }},
        {"Delete", [&] { list.Delete(0); }},
        {"SetValues", [&] { list.SetValues("k", "w"); }},
        {"SetText", [&] { list.SetText("p\nq"); }},
        {"Assign", [&] { list.Assign(&Other); }},
        {"Clear", [&] { list.Clear(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.Operation);
        const std::uint64_t before = list.ChangeCount();
        c.Run();
        EXPECT_GT(list.ChangeCount(), before);
    }
    const std::uint64_t before = list.ChangeCount();
    (void)list.Text();
    (void)list.IndexOfName("k");
    // Reading the text or looking up a key does not count as a change.
    EXPECT_EQ(list.ChangeCount(), before);
}

}  // namespace
}  // namespace tabulon
