/*
 * Exercises singletons that are created on first request and destroyed together by
 * singletonDestroyAll. Destructors record their class name in one shared list, which the tests
 * compare with the expected order of destruction. The fixture tears everything down around each of
 * its tests, because instances would otherwise outlive the test that made them. The last test
 * needs a process that ends, so it runs its steps in a child process and reads what that prints.
 */
#include "engine/core/singleton/singleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& Destroyed() {
    static std::vector<std::string> names;
    return names;
}

class First : public cSingleton<First> {
public:
    ~First() override { Destroyed().push_back("First"); }
};

class Second : public cSingleton<Second> {
public:
    ~Second() override { Destroyed().push_back("Second"); }
};

// Asks for another service while it is being destroyed.
class Late : public cSingleton<Late> {
public:
    ~Late() override { Destroyed().push_back("Late"); }
};

class UsesLateWhenDestroyed : public cSingleton<UsesLateWhenDestroyed> {
public:
    ~UsesLateWhenDestroyed() override {
        // Only creates Late. Its name is recorded later, when the teardown reaches it, so it
        // follows this class in the list.
        Late::GetInstance();
        Destroyed().push_back("UsesLateWhenDestroyed");
    }
};

// An interface first in the object, the singleton part behind it at an offset.
class Service {
public:
    virtual ~Service() = default;
    virtual int Answer() const = 0;
};

class ServiceImpl : public Service, public cIntSingleton<ServiceImpl> {
public:
    int Answer() const override { return 42; }
    ~ServiceImpl() override { Destroyed().push_back("ServiceImpl"); }
};

// An interface that carries the singleton operations itself.
class Catalogue : public cSingletonBase {
public:
    virtual const char* Name() const = 0;
    static Catalogue* GetInstance();
};

class CatalogueImpl : public cSingletonImpl<CatalogueImpl, Catalogue> {
public:
    const char* Name() const override { return "catalogue"; }
    ~CatalogueImpl() override { Destroyed().push_back("CatalogueImpl"); }
};

// Defined below CatalogueImpl because turning its pointer into a Catalogue pointer needs the
// complete class.
Catalogue* Catalogue::GetInstance() {
    return CatalogueImpl::GetInstance();
}

class Singletons : public testing::Test {
protected:
    void SetUp() override {
        // Teardown comes before the clear, since the destructors it runs may add names to the
        // list.
        singletonDestroyAll();
        Destroyed().clear();
    }
    void TearDown() override { singletonDestroyAll(); }
};

TEST_F(Singletons, GetterCreatesOnceAndTeardownGoesInReverseOrder) {
    First* first = First::GetInstance();
    EXPECT_EQ(First::GetInstance(), first);
    Second::GetInstance();
    ServiceImpl* service = ServiceImpl::GetInstance();
    // Both sides become void pointers to compare raw addresses. Comparing the typed pointers would
    // convert one to the other and hide the offset.
    EXPECT_NE(static_cast<void*>(static_cast<cSingletonBase*>(service)), static_cast<void*>(service));
    EXPECT_EQ(service->Answer(), 42);
    EXPECT_STREQ(Catalogue::GetInstance()->Name(), "catalogue");

    singletonDestroyAll();
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"CatalogueImpl", "ServiceImpl", "Second", "First"}));
}

TEST_F(Singletons, OneCreatedDuringTeardownGoesInTheSamePass) {
    First::GetInstance();
    UsesLateWhenDestroyed::GetInstance();
    Second::GetInstance();

    // Second goes first as the newest. Destroying UsesLateWhenDestroyed then adds Late, which is
    // now newer than First and so goes before it.
    singletonDestroyAll();
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"Second", "UsesLateWhenDestroyed", "Late", "First"}));
}

TEST_F(Singletons, TeardownResetsTheInstanceSoTheGetterCreatesAnew) {
    First::GetInstance();
    singletonDestroyAll();
    ASSERT_EQ(Destroyed(), std::vector<std::string>{"First"});
    First::GetInstance();
    singletonDestroyAll();
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"First", "First"}));
}

class ReportsAtExit : public cSingleton<ReportsAtExit> {
public:
    // Prints instead of using the list: the destructor runs in the child process, and the parent
    // sees only its stderr and exit code.
    ~ReportsAtExit() override { std::fputs("ReportsAtExit destroyed\n", stderr); }
};

TEST(SingletonsAtExit, OneCreatedAfterTeardownIsDestroyedWhenTheProcessEnds) {
    // The explicit teardown comes before ReportsAtExit is created, so only the cleanup that runs
    // during std::exit can still destroy it.
    EXPECT_EXIT(
        {
            First::GetInstance();
            singletonDestroyAll();
            ReportsAtExit::GetInstance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "ReportsAtExit destroyed");
}

}  // namespace
