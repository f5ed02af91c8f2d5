// What every KeyValueStore must do, run against MemoryStore and SqliteStore alike.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/engine/Ahead.h"

#include "platform/services/store/DeferredStore.h"
#include "platform/services/store/MemoryStore.h"
#include "platform/services/store/SqliteStore.h"
#include "unit/services/StoreTestSupport.h"

namespace services {
namespace {

// The factories share the shape Make(folder), so the fixture can build any of the stores in the
// same way. This one has no use for the folder.
struct MemoryFactory {
    std::unique_ptr<KeyValueStore> Make(const std::filesystem::path&) {
        return std::make_unique<MemoryStore>();
    }
};

struct SqliteFactory {
    std::unique_ptr<KeyValueStore> Make(const std::filesystem::path& dir) {
        auto opened = SqliteStore::Open(dir);
        // EXPECT and not ASSERT, because ASSERT macros return without a value and so need a void
        // function. A failed open is recorded and a null store goes back.
        EXPECT_TRUE(opened.store) << opened.error;
        // The move has to be spelled out: store is a member of a local, which a return does not
        // move from by itself.
        return std::move(opened.store);
    }
};

// A fresh folder's store as the game has it: made on a thread, waited for at the first call.
struct DeferredFactory {
    std::unique_ptr<KeyValueStore> Make(const std::filesystem::path& dir) {
        // The folder is captured by value, as the work may still be running after Make has
        // returned. The lambda below holds the shared pointer, so the pending result lives as long
        // as it does.
        auto making = std::make_shared<engine::Ahead<SqliteStore::OpenResult>>(
            [dir] { return SqliteStore::Open(dir); });
        return std::make_unique<DeferredStore>([making]() -> std::unique_ptr<KeyValueStore> {
            auto opened = making->Take();
            EXPECT_TRUE(opened.store) << opened.error;
            return std::move(opened.store);
        });
    }
};

// dir_ is declared before store_, so the store is destroyed first, while its folder is still
// there. A new fixture for a test also means an empty store.
template <typename Factory>
class KeyValueStoreContract : public ::testing::Test {
  protected:
    void SetUp() override { store_ = Factory().Make(dir_.path()); }
    storetest::TempDir dir_;
    std::unique_ptr<KeyValueStore> store_;
};

using Factories = ::testing::Types<MemoryFactory, SqliteFactory, DeferredFactory>;
// Runs the tests below once for each factory in the list, so a new kind of store is covered by
// adding its factory there.
TYPED_TEST_SUITE(KeyValueStoreContract, Factories);

TYPED_TEST(KeyValueStoreContract, AbsentKeysGiveTheDefault) {
    // this-> is required: store_ belongs to a base class that depends on the type parameter, where
    // a bare name is not looked up.
    KeyValueStore& store = *this->store_;
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", -7), -7);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    // Asking for a key, with or without a default, must not create it.
    EXPECT_TRUE(store.All().empty());
}

TYPED_TEST(KeyValueStoreContract, IntsAndStringsRoundTrip) {
    KeyValueStore& store = *this->store_;
    store.SetInt("level", 12);
    store.SetInt("max", INT_MAX);
    store.SetInt("min", INT_MIN);
    store.SetInt("zero", 0);
    store.SetString("name", "Ada");
    store.SetString("empty", "");
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetInt("level"), 12);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    // The default differs from the stored value here and for the zero and the empty text, so a
    // store that took those for absent would be caught.
    EXPECT_EQ(store.GetInt("min", 5), INT_MIN);
    EXPECT_EQ(store.GetInt("zero", 5), 0);
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_EQ(store.GetString("empty", "x"), "");
}

// Nothing is converted between kinds: the text "42" does not read as the number 42, yet both keys
// count as present.
TYPED_TEST(KeyValueStoreContract, TheOtherKindReadsAsTheDefault) {
    KeyValueStore& store = *this->store_;
    store.SetString("text", "42");
    store.SetInt("number", 42);
    EXPECT_EQ(store.GetInt("text"), 0);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetString("number"), "");
    EXPECT_EQ(store.GetString("number", "none"), "none");
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_TRUE(store.HasKey("number"));
}

TYPED_TEST(KeyValueStoreContract, SettingReplacesValueAndKind) {
    KeyValueStore& store = *this->store_;
    store.SetInt("k", 1);
    store.SetInt("k", 2);
    EXPECT_EQ(store.GetInt("k"), 2);
    store.SetString("k", "two");
    // A key holds one value of one kind. Setting the text drops the number, so the default -1
    // comes back and not the earlier 2, and All counts a single entry at the end.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "two");
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_EQ(store.All().size(), 1u);
}

TYPED_TEST(KeyValueStoreContract, AllIsSortedByKey) {
    KeyValueStore& store = *this->store_;
    store.SetString("b", "bee");
    store.SetInt("a", 1);
    store.SetInt("c", 3);
    store.SetInt("B", 0);
    store.SetString("\xC3\xA9", "e acute");  // sorts after ASCII, bytewise
    // Order goes by byte value and not by letter: "B" is 0x42 and comes before "a", 0x61.
    const std::vector<StoreEntry> expected = {{"B", 0},
                                              {"a", 1},
                                              {"b", std::string("bee")},
                                              {"c", 3},
                                              {"\xC3\xA9", std::string("e acute")}};
    EXPECT_EQ(store.All(), expected);
}

TYPED_TEST(KeyValueStoreContract, KeysAreExact) {
    KeyValueStore& store = *this->store_;
    store.SetInt("Key", 1);
    store.SetInt("key ", 2);
    // The empty string is a key like any other, and case and trailing spaces tell keys apart.
    store.SetInt("", 3);
    EXPECT_FALSE(store.HasKey("key"));
    EXPECT_EQ(store.GetInt("Key"), 1);
    EXPECT_EQ(store.GetInt("key "), 2);
    EXPECT_EQ(store.GetInt(""), 3);
}

}  // namespace
}  // namespace services
