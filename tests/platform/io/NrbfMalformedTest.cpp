// Hand-made streams, each broken in one way, must all end in NrbfError.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/io/Nrbf.h"
#include "platform/io/NrbfWire.h"
#include "tests/support/NrbfBytes.h"
#include "tests/support/NrbfSamples.h"

using nrbftest::Bytes;
using platform::NrbfError;
using platform::NrbfPrimitive;

namespace {

// The smallest full example of the shapes the broken streams below vary. The root's member refers
// to list 3, whose items are array 4, which has two slots: a reference to array 5 and a null.
// Array 5 is defined only after the reference to it, so the reader has to resolve references
// forward.
Bytes Valid() {
    Bytes b;
    // The list's size is 1 while its array has 2 slots, so the null in the second slot is spare
    // capacity and not an entry. Ids have to agree between the Ref calls and the definitions when
    // this chain is edited.
    b.Header()
        .Library()
        .BoolListRoot()
        .Ref(3)
        .ListClass(3, 4, 1)
        .JaggedHead(4, 2)
        .Ref(5)
        .U8(10)
        .BoolArray(5, {1})
        .End();
    return b;
}

// Guards the tests below against passing for the wrong reason: if the builder calls they share
// produced an unreadable stream, each broken case would throw whatever its own defect was.
TEST(NrbfMalformedTest, TheHandMadeBaseIsValid) {
    const platform::NrbfRecord r = platform::ReadNrbf(Valid().Get());
    // One entry, not two: the trailing null slot must not be counted.
    EXPECT_EQ(r.List("m", NrbfPrimitive::Bool).items.size(), 1u);
}

// Each row pairs a label with a stream. Apart from its defect a row should stay well formed, with
// matching ids, counts and an end record, because the test only sees that an NrbfError came out
// and not which check raised it. A second defect added by accident would hide the loss of the
// check the row is there for.
TEST(NrbfMalformedTest, EveryBrokenStreamIsAnError) {
    // 1,048,577 bytes, one more than 1 MiB. The row that uses it writes the whole text and ends
    // the stream properly, so the length itself is the only ground for refusal.
    const std::string bigString((1u << 20) + 1, 'a');
    // Several rows aim at arithmetic. The float array claims 0x40000001 elements; times 4 that is
    // 0x100000004, which in 32 bits wraps to 4, exactly the four bytes that follow, so the length
    // check must not multiply in 32 bits. The string length ff ff ff 7f decodes to 268,435,455
    // with one byte behind it. The length ff ff ff ff 0f sets all 32 bits, which is -1 as a signed
    // integer. The six-group length would decode to 1, but a 32-bit length may take five groups at
    // most.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", Bytes()},
        {"not a header", Bytes().U8(1).I32(1).I32(-1).I32(1).I32(0).End()},
        {"format version 2", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End()},
        {"no message end", Bytes().Header().Library().Root(0, {8}).I32(5)},
        {"data after the end", Bytes().Header().Library().Root(0, {8}).I32(5).End().U8(0)},
        {"root never defined", Bytes().Header(7).Library().Root(0, {8}).I32(5).End()},
        {"root is a string", Bytes().Header(3).Library().Root(0, {8}).I32(5).U8(6).I32(3).Str("x").End()},
        {"class before its library", Bytes().Header().Root(0, {8}).I32(5).Library().End()},
        {"library twice", Bytes().Header().Library().Library().Root(0, {8}).I32(5).End()},
        {"empty library name", Bytes().Header().U8(12).I32(2).Str("").Root(0, {8}).I32(5).End()},
        {"metadata used before it is defined", Bytes()
                                                   .Header()
                                                   .Library()
                                                   .BoolListRoot()
                                                   .Ref(3)
                                                   .U8(1)
                                                   .I32(3)
                                                   .I32(6)
                                                   .ListClass(6, 4, 0)
                                                   .JaggedHead(4, 0)
                                                   .End()},
        {"missing reference", Bytes().Header().Library().BoolListRoot().Ref(9).End()},
        {"object defined twice", Bytes()
                                     .Header()
                                     .Library()
                                     .BoolListRoot()
                                     .Ref(3)
                                     .ListClass(3, 4, 0)
                                     .JaggedHead(4, 0)
                                     .JaggedHead(4, 0)
                                     .End()},
        {"list whose items are the list itself",
         Bytes().Header().Library().BoolListRoot().Ref(3).ListClass(3, 3, 0).End()},
        {"root that refers to itself", Bytes().Header().Library().BoolListRoot().Ref(1).End()},
        {"reference to a string where a list is declared",
         Bytes().Header().Library().BoolListRoot().Ref(3).U8(6).I32(3).Str("x").End()},
        {"array of another element type",
         Bytes().Header().Library().Root(7, {11}).Ref(3).BoolArray(3, {1}).End()},
        {"list entry beyond its size", Bytes()
                                           .Header()
                                           .Library()
                                           .BoolListRoot()
                                           .Ref(3)
                                           .ListClass(3, 4, 0)
                                           .JaggedHead(4, 1)
                                           .Ref(5)
                                           .BoolArray(5, {1})
                                           .End()},
        {"list size beyond its items", Bytes()
                                           .Header()
                                           .Library()
                                           .BoolListRoot()
                                           .Ref(3)
                                           .ListClass(3, 4, 3)
                                           .JaggedHead(4, 2)
                                           .U8(13)
                                           .U8(2)
                                           .End()},
        {"negative list size", Bytes()
                                   .Header()
                                   .Library()
                                   .BoolListRoot()
                                   .Ref(3)
                                   .ListClass(3, 4, -1)
                                   .JaggedHead(4, 2)
                                   .U8(13)
                                   .U8(2)
                                   .End()},
        {"list without items", Bytes().Header().Library().BoolListRoot().Ref(3).ListClass(3, 4, 0).End()},
        {"huge list size over a run of nulls", Bytes()
                                                   .Header()
                                                   .Library()
                                                   .BoolListRoot()
                                                   .Ref(3)
                                                   .ListClass(3, 4, 0x7fffffff)
                                                   .JaggedHead(4, 0x7fffffff)
                                                   .U8(14)
                                                   .I32(0x7fffffff)
                                                   .End()},
        {"null run longer than its array", Bytes()
                                               .Header()
                                               .Library()
                                               .BoolListRoot()
                                               .Ref(3)
                                               .ListClass(3, 4, 0)
                                               .JaggedHead(4, 2)
                                               .U8(13)
                                               .U8(3)
                                               .End()},
        {"null run of zero", Bytes()
                                 .Header()
                                 .Library()
                                 .BoolListRoot()
                                 .Ref(3)
                                 .ListClass(3, 4, 0)
                                 .JaggedHead(4, 2)
                                 .U8(14)
                                 .I32(0)
                                 .U8(13)
                                 .U8(2)
                                 .End()},
        {"negative array length",
         Bytes().Header().Library().Root(7, {1}).Ref(3).U8(15).I32(3).I32(-1).U8(1).End()},
        {"array longer than the stream", Bytes()
                                             .Header()
                                             .Library()
                                             .Root(7, {1})
                                             .Ref(3)
                                             .U8(15)
                                             .I32(3)
                                             .I32(0x7fffffff)
                                             .U8(1)
                                             .Raw({1, 0})
                                             .End()},
        {"float array longer than the stream",
         Bytes().Header().Library().Root(7, {11}).Ref(3).U8(15).I32(3).I32(0x40000001).U8(11).I32(0).End()},
        {"string longer than the stream",
         Bytes().Header().U8(12).I32(2).Raw({0xff, 0xff, 0xff, 0x7f, 0x41}).End()},
        {"string length in six groups",
         Bytes().Header().U8(12).I32(2).Raw({0x81, 0x80, 0x80, 0x80, 0x80, 0x00}).End()},
        {"string length overflowing 32 bits",
         Bytes().Header().U8(12).I32(2).Raw({0xff, 0xff, 0xff, 0xff, 0x0f}).Raw({0x41}).End()},
        {"huge member count",
         Bytes().Header().Library().U8(5).I32(1).Str("R").I32(0x7fffffff).Str("m").End()},
        {"member twice", Bytes()
                             .Header()
                             .Library()
                             .U8(5)
                             .I32(1)
                             .Str("R")
                             .I32(2)
                             .Str("m")
                             .Str("m")
                             .Raw({0, 0, 8, 8})
                             .I32(2)
                             .I32(1)
                             .I32(2)
                             .End()},
        {"unsupported primitive type", Bytes().Header().Library().Root(0, {9}).I32(0).I32(0).End()},
        {"unsupported member type", Bytes().Header().Library().Root(2, {}).U8(10).End()},
        {"unsupported system class", Bytes().Header().Library().Root(3, {}, "System.Guid").U8(10).End()},
        {"boolean byte of 2", Bytes().Header().Library().Root(0, {1}).U8(2).End()},
        {"string that is not UTF-8",
         Bytes().Header().Library().Root(1, {}).U8(6).I32(3).Str("\xc0\x80").End()},
        {"reference id of zero", Bytes().Header().Library().Root(7, {1}).Ref(0).End()},
        {"null run in a member", Bytes().Header().Library().Root(7, {1}).U8(13).U8(1).End()},
        {"unsupported record type", Bytes().Header().Library().Root(0, {8}).I32(5).U8(21).End()},
        {"multi-dimensional array", Bytes()
                                        .Header()
                                        .Library()
                                        .BoolListRoot()
                                        .Ref(3)
                                        .ListClass(3, 4, 0)
                                        .U8(7)
                                        .I32(4)
                                        .U8(2)
                                        .I32(2)
                                        .I32(1)
                                        .I32(1)
                                        .Raw({7, 1})
                                        .U8(10)
                                        .End()},
        {"array of strings", Bytes()
                                 .Header()
                                 .Library()
                                 .BoolListRoot()
                                 .Ref(3)
                                 .ListClass(3, 4, 0)
                                 .U8(7)
                                 .I32(4)
                                 .U8(1)
                                 .I32(1)
                                 .I32(1)
                                 .U8(1)
                                 .U8(10)
                                 .End()},
        {"list class with a wrong member", Bytes()
                                               .Header()
                                               .Library()
                                               .BoolListRoot()
                                               .Ref(3)
                                               .U8(4)
                                               .I32(3)
                                               .Str(platform::nrbf::ListName(NrbfPrimitive::Bool))
                                               .I32(3)
                                               .Str("_items")
                                               .Str("_size")
                                               .Str("_other")
                                               .Raw({3, 0, 0})
                                               .Str("System.Boolean[][]")
                                               .Raw({8, 8})
                                               .Ref(4)
                                               .I32(0)
                                               .I32(0)
                                               .JaggedHead(4, 0)
                                               .End()},
        {"over-long string", Bytes().Header().Library().Root(1, {}).U8(6).I32(3).Str(bigString).End()},
    };
    // The counts in the list rows are chosen to disagree in one place: size 3 over 2 slots, a run
    // of 3 nulls in 2 slots, or size 0 over a slot that holds a reference. The huge null run is
    // the opposite: size, slots and run all say 2,147,483,647, so no mismatch gives it away and
    // the reader has to refuse the amount itself.
    for (const auto& [what, bytes] : cases) {
        // Another exception type, such as bad_alloc from a huge count, fails the row just as a
        // successful read does. The expectation is not fatal, so the remaining rows still run, and
        // the label tells which one failed.
        EXPECT_THROW((void)platform::ReadNrbf(bytes.Get()), NrbfError) << what;
    }
}

// Object ids are positive: a zero or negative reference is refused for what it is, not by a later
// check it happens to trip.
TEST(NrbfMalformedTest, AReferenceIdBelowOneIsRefusedAsABadReference) {
    // Both sides of the boundary below 1: zero, and a negative number that would turn into a huge
    // index if it were treated as unsigned.
    for (const int id : {0, -1}) {
        SCOPED_TRACE(id);
        // No object in the stream has this id, so a reader without the range check would still
        // fail later, when it finds the reference unresolved. That is why the exception type alone
        // proves nothing here.
        const Bytes bytes = Bytes().Header().Library().Root(7, {1}).Ref(id).End();
        // A plain try block instead of EXPECT_THROW, because the message has to be examined.
        try {
            (void)platform::ReadNrbf(bytes.Get());
            // Reached only if the read returned. It records the failure without leaving the loop,
            // so the other id is still tried.
            ADD_FAILURE() << "read without an error";
        } catch (const NrbfError& e) {
            // The message must carry the id as a signed number, so -1 has to appear as "bad
            // reference -1". Rewording the reader's message means changing this text too.
            EXPECT_THAT(e.what(), ::testing::HasSubstr("bad reference " + std::to_string(id)));
        }
    }
}

// Cuts the real files at each possible place, including inside length prefixes, counts and values,
// which the hand-made rows reach only at chosen points. Each cut must end in NrbfError and not in
// a partly filled record.
TEST(NrbfMalformedTest, EveryTruncationOfTheSamplesIsAnError) {
    for (const char* name : {"player-sample.vx", "game-sample.vx"}) {
        const std::vector<std::uint8_t> bytes = nrbftest::Fixture(name);
        // Starts at 0, the empty stream, and stops one short of the full size, because the
        // complete file is valid. The last cut removes just the end record's byte, so a reader
        // that accepted all the data without seeing the end would fail here.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            // The span shares the file's buffer and only shortens the view, so no copy is made for
            // each length. The cut position in the message is enough to repeat a failure.
            EXPECT_THROW((void)platform::ReadNrbf(std::span(bytes.data(), n)), NrbfError)
                << name << " cut at " << n;
        }
    }
}

// Checks the limit on what shared references may expand to. Sharing as such is not the defect: the
// stream is consistent throughout, and only the total of the copies is too large.
TEST(NrbfMalformedTest, SharedArraysCannotExpandBeyondTheBudget) {
    // 60 list entries all referring to one array of 4000 booleans: small on disk, 240,000 values
    // once built, far above what a stream of this size may make the reader copy.
    Bytes b;
    // List size and slot count are both 60, matching the 60 references written next, so that no
    // count check can refuse the stream first.
    b.Header().Library().BoolListRoot().Ref(3).ListClass(3, 4, 60).JaggedHead(4, 60);
    // The references have to come directly after the array head, since they are its slots. Each
    // takes 5 bytes on disk but stands for 4000 values, a growth no check on a single record would
    // notice.
    for (int i = 0; i < 60; ++i) b.Ref(5);
    // Array 5 follows as a record of its own: its id, a length of 4000 and the boolean element
    // type, then one byte per value. The length is honest, so the check for arrays longer than the
    // stream does not apply.
    b.U8(15).I32(5).I32(4000).U8(1);
    // Each byte is 1, a valid boolean; a value such as 2 would be refused for itself and hide the
    // limit under test.
    for (int i = 0; i < 4000; ++i) b.U8(1);
    b.End();
    // The stream comes to between 4 and 5 KB, so the refusal must come from the budget tied to its
    // size and not from a fixed cap on large inputs.
    EXPECT_THROW((void)platform::ReadNrbf(b.Get()), NrbfError);
}

}  // namespace
