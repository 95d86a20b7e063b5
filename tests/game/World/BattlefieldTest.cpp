/*
 * Pins down the hexagonal lattice: where cell centres lie, which cell a position belongs to, and
 * how neighbours, rings and distances are counted. A position is first rounded to a candidate
 * index, which creates nothing; the lookup then creates that cell and, when its centre is more
 * than 4 away, searches the ring around it. Cells are made on demand and handed out as shared
 * pointers into the field, so many tests compare addresses rather than indices. Clearing ends the
 * life of those cells, and the last tests check that later lookups give new ones.
 */
#include "game/World/Battlefield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace hexgame {
namespace {

using Index = Battlefield::Index;

// Step count between two cells, through axial coordinates: an independent reference for rings
// and neighbours (odd columns sit half a row up).
int StepDistance(Index a, Index b) {
    // Removes the half-row shift of the odd columns. The mask with 1 also gives 1 for negative odd
    // columns, so the division is exact: (3, 2) becomes 2 - 1 = 1 and (-1, 0) becomes 0 + 1 = 1.
    const auto axialRow = [](Index i) { return i.second - (i.first - (i.first & 1)) / 2; };
    const int dq = a.first - b.first;
    const int dr = axialRow(a) - axialRow(b);
    // The usual hexagon distance in axial form. From (0, 0) to (2, 1) dq is -2 and dr is 0, so (2
    // + 0 + 2) / 2 = 2 steps.
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

// Gives each test an empty field of its own, so the cell counts start from zero and the
// process-wide instance is left alone. The helpers turn cells into index pairs that compare and
// print easily.
class BattlefieldTest : public ::testing::Test {
  protected:
    Index IndexOf(const Lattice* cell) const { return field.Vector32Index(*cell); }
    // Keeps the order of the cells, which the ring tests compare as well.
    std::vector<Index> Indices(const std::vector<Lattice*>& cells) const {
        std::vector<Index> out;
        for (const Lattice* cell : cells)
            out.push_back(IndexOf(cell));
        return out;
    }
    // The field lists its indices as float vectors; the casts bring them back to the integer pairs
    // used here.
    std::vector<Index> AllIndices() const {
        std::vector<Index> out;
        for (const glm::vec2& v : field.GetAllIndex())
            out.emplace_back(static_cast<int>(v.x), static_cast<int>(v.y));
        return out;
    }

    Battlefield field;
};

// ---- Centres -------------------------------------------------------------------------------

struct CentreCase {
    Index index;
    float x;
    float z;
};

// Compares with exact equality on purpose, so reordering the arithmetic in the centre formula can
// fail this test even if the result is off by one bit.
TEST_F(BattlefieldTest, CellCentresAreExactInSinglePrecision) {
    // z values are the single-precision results of (row * 8) * 0.866025f.
    const CentreCase cases[] = {
        {{0, 0}, 0.0f, 0.0f},
        {{1, 0}, 6.0f, 3.464099884033203f},
        {{0, 1}, 0.0f, 6.928199768066406f},
        {{-1, 0}, -6.0f, 3.464099884033203f},
        {{1, -1}, 6.0f, -3.464099884033203f},
        {{3, 2}, 18.0f, 17.320499420166016f},
        {{-3, -2}, -18.0f, -10.39229965209961f},
        {{-2, 5}, -12.0f, 34.64099884033203f},
        {{7, -4}, 42.0f, -24.248699188232422f},
    };
    // For (3, 2) x is 3 * 6 = 18. Odd columns sit half a row higher, so z is 2.5 rows of about
    // 6.9282, or 17.3205.
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index.first << "," << c.index.second);
        const Lattice* cell = field.GetByIndex(c.index.first, c.index.second);
        EXPECT_EQ(cell->GetPosition().x, c.x);
        EXPECT_EQ(cell->GetPosition().y, 0.0f);
        EXPECT_EQ(cell->GetPosition().z, c.z);
        // Looking a cell up only creates it; it must not come back marked as initialised or with a
        // line renderer.
        EXPECT_FALSE(cell->isInit);
        EXPECT_FALSE(cell->LineRender());
    }
}

TEST_F(BattlefieldTest, ConstantsAreTheLatticeDefinition) {
    EXPECT_EQ(Battlefield::GridLenght, 4.0f);
    // Widened to double to show the exact value the float holds, so that a constant with more
    // digits of the sine would be noticed.
    EXPECT_EQ(static_cast<double>(Battlefield::Sin60), 0.8660249710083008);
    EXPECT_EQ(Battlefield::YIndexOffset, 0.5f);
    EXPECT_EQ(static_cast<double>(Battlefield::kRowPitch), 6.928199768066406);
    // Multiplying a float by 8 changes only its exponent, so this equality is exact and involves
    // no rounding.
    EXPECT_EQ(Battlefield::kRowPitch, 8.0f * Battlefield::Sin60);
}

// ---- Position to candidate index -----------------------------------------------------------

struct CandidateCase {
    glm::vec3 position;
    Index expected;
};

// The column is x / 6 and the row is z / kRowPitch, less a half in odd columns, both rounded with
// ties to even. For (3.1, 6.5) the column is 0.517, so 1, and the row is 0.938 - 0.5 = 0.438, so
// 0.
TEST_F(BattlefieldTest, CandidateIndexRoundsHalfToEvenAndShiftsOddColumns) {
    const CandidateCase cases[] = {
        {{3.0f, 0.0f, 0.0f}, {0, 0}},     // 0.5 -> 0
        {{9.0f, 0.0f, 0.0f}, {2, 0}},     // 1.5 -> 2
        {{15.0f, 0.0f, 0.0f}, {2, 0}},    // 2.5 -> 2
        {{-3.0f, 0.0f, 0.0f}, {0, 0}},    // -0.5 -> 0
        {{-9.0f, 0.0f, 0.0f}, {-2, 0}},   // -1.5 -> -2
        {{-15.0f, 0.0f, 0.0f}, {-2, 0}},  // -2.5 -> -2
        {{0.0f, 0.0f, 3.4641f}, {0, 0}},  // exactly half a row: 0.5 -> 0
        {{0.0f, 0.0f, 3.5f}, {0, 1}},
        {{0.0f, 0.0f, -3.4641f}, {0, 0}},             // -0.5 -> 0
        {{0.0f, 0.0f, 10.39229965209961f}, {0, 2}},   // 1.5 -> 2
        {{6.0f, 0.0f, 0.0f}, {1, 0}},                 // odd column: -0.5 -> 0
        {{6.0f, 0.0f, 6.928199768066406f}, {1, 0}},   // odd column: 0.5 -> 0
        {{6.0f, 0.0f, 13.856399536132812f}, {1, 2}},  // odd column: 1.5 -> 2
        {{-6.0f, 0.0f, -3.4641f}, {-1, -1}},          // -1 is odd: -0.5 - 0.5 -> -1
        {{-6.0f, 0.0f, 0.0f}, {-1, 0}},
        {{3.1f, 0.0f, 6.5f}, {1, 0}},
        {{0.0f, 123.0f, 0.0f}, {0, 0}},  // height is ignored
        {{2.4e7f, 0.0f, 0.0f}, {4000000, 0}},  // far out, still rounded in floats
        {{3.0e7f, 0.0f, 0.0f}, {5000000, 0}},  // farther: beyond the float shortcut
    };
    for (const CandidateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.position.x << "," << c.position.z);
        EXPECT_EQ(field.Vector32Index(c.position), c.expected);
    }
    EXPECT_TRUE(field.GetAllIndex().empty()) << "a candidate index creates no cell";
}

// Covers 361 cells on both sides of the origin, with odd and even columns. The second check
// compares pointers: the lookup by position must return the very same object, not an equal one.
TEST_F(BattlefieldTest, EveryCentreMapsBackToItsOwnCell) {
    for (int c = -9; c <= 9; ++c) {
        for (int r = -9; r <= 9; ++r) {
            Lattice* cell = field.GetByIndex(c, r);
            EXPECT_EQ(IndexOf(cell), Index(c, r));
            EXPECT_EQ(field.getLatticeByVector3(cell->GetPosition()), cell);
        }
    }
}

// ---- Position to cell ----------------------------------------------------------------------

struct CellCase {
    glm::vec3 position;
    Index expected;
    const char* why;
};

// The rule has two stages, and the first does not look for the nearest cell: a candidate within
// 4.0 wins even where a neighbour is closer. Only beyond that does the ring around it decide. A
// change to a plain nearest search would break the shortcut cases listed here.
TEST_F(BattlefieldTest, PositionsBelongToTheCandidateWithinFourElseToTheNearestRingCell) {
    const CellCase cases[] = {
        {{3.1f, 0.0f, 6.5f}, {0, 1}, "candidate (1,0) is 4.2 away; (0,1) at 3.13 wins"},
        {{0.0f, 0.0f, 3.5f}, {0, 1}, "plain candidate"},
        {{0.0f, 0.0f, 3.4641f}, {0, 0}, "half-row tie goes to the even row and stays there"},
        {{2.9f, 0.0f, 2.0f}, {0, 0}, "3.52 from (0,0) beats the nearer (1,0) at 3.43: the 4.0 shortcut"},
        {{2.4f, 0.0f, 3.2f}, {0, 0}, "exactly 4.0 from (0,0) still takes the shortcut over (1,0) at 3.61"},
        {{-2.4f, 0.0f, -3.2f}, {0, 0}, "exactly 4.0 on the negative side"},
        {{3.0f, 0.0f, 3.4f}, {1, 0}, "4.53 from (0,0): the ring search finds (1,0)"},
        {{-3.0f, 0.0f, -3.4f}, {-1, -1}, "the same on negative columns"},
        {{-2.9f, 0.0f, 2.0f}, {0, 0}, "4.0 shortcut on the left side"},
        {{2.9f, 7.0f, 2.0f}, {1, 0}, "height counts in the distance: 7.8 from (0,0)"},
    };
    // In the last case the distance to (0, 0) includes the height: 3.52 across and 7 up make about
    // 7.8, so the shortcut fails and (1, 0), at 3.43 across, wins the ring search.
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IndexOf(field.getLatticeByVector3(c.position)), c.expected);
    }
}

TEST_F(BattlefieldTest, TheSameCellObjectIsHandedOutForEveryLookupOfIt) {
    Lattice* byIndex = field.GetByIndex(0, 1);
    // The next three positions reach the cell (0, 1) in different ways: the first two have it as
    // their candidate, the third finds it by the ring search from (1, 0).
    EXPECT_EQ(field.getLatticeByVector3({0.0f, 0.0f, 3.5f}), byIndex);
    EXPECT_EQ(field.getLatticeByVector3({1.0f, 0.0f, 8.0f}), byIndex);
    EXPECT_EQ(field.getLatticeByVector3({3.1f, 0.0f, 6.5f}), byIndex);
    EXPECT_EQ(field.GetByIndex(0, 1), byIndex);
    EXPECT_NE(field.GetByIndex(1, 0), byIndex);
}

// Guards the cost of a lookup: a position near a centre must not fill the field with neighbours
// nobody asked for.
TEST_F(BattlefieldTest, TheCommonPathCreatesOnlyTheCandidateAndTheRingSearchItsNeighbours) {
    field.getLatticeByVector3({0.5f, 0.0f, 0.5f});
    EXPECT_EQ(AllIndices(), (std::vector<Index>{{0, 0}}));
    field.getLatticeByVector3({3.0f, 0.0f, 3.4f});  // ring search around (0,0)
    // The candidate (0, 0) is 4.53 away, so its six neighbours are created for the comparison: one
    // cell from the first lookup plus six.
    EXPECT_EQ(field.GetAllIndex().size(), 7u);
}

TEST_F(BattlefieldTest, RandomPositionsLandInACellWhoseCentreIsWithinTheCircumradius) {
    // A fixed seed gives the same 5000 points in every run, so a failure can be repeated.
    hex::Random::Seed(7);
    for (int i = 0; i < 5000; ++i) {
        const glm::vec3 p(hex::Random::Range(-200.0f, 200.0f), 0.0f, hex::Random::Range(-200.0f, 200.0f));
        const Lattice* cell = field.getLatticeByVector3(p);
        const Index index = IndexOf(cell);
        // A hexagon with sides of 4 has its corners 4 from the centre, so no point of the plane is
        // farther than that from its nearest centre. The points lie at height zero, so the
        // distance is purely horizontal.
        ASSERT_LE(hex::Distance(cell->GetPosition(), p), Battlefield::GridLenght) << p.x << "," << p.z;
        // Never farther than one step from the candidate.
        ASSERT_LE(StepDistance(index, field.Vector32Index(p)), 1);
    }
}

// Comparisons with NaN are false, so a search that waits for a smaller distance would find none.
// The test asks only for some cell, not for a particular one, also for infinities and values far
// outside the range of int.
TEST_F(BattlefieldTest, NonsensePositionsStillYieldACell) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const glm::vec3 positions[] = {
        {nan, 0.0f, nan}, {inf, 0.0f, -inf}, {3e30f, 0.0f, -3e30f}, {0.0f, nan, 0.0f}};
    for (const glm::vec3& p : positions) {
        EXPECT_NE(field.getLatticeByVector3(p), nullptr);
    }
}

// ---- Neighbours ----------------------------------------------------------------------------

struct NeighbourCase {
    Index from;
    Index top, rightTop, rightBottom, bottom, leftBottom, leftTop;
};

// From an even column the upper side neighbours keep the row and the lower ones are one row down;
// from an odd column the upper ones are one row up and the lower ones keep it. So right-top of (0,
// 0) is (1, 0), but right-top of (1, 0) is (2, 1). The columns -1 and -3 must behave as odd.
TEST_F(BattlefieldTest, NeighbourIndicesFollowColumnParityIncludingNegativeColumns) {
    const NeighbourCase cases[] = {
        {{0, 0}, {0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}},
        {{1, 0}, {1, 1}, {2, 1}, {2, 0}, {1, -1}, {0, 0}, {0, 1}},
        {{-1, 0}, {-1, 1}, {0, 1}, {0, 0}, {-1, -1}, {-2, 0}, {-2, 1}},
        {{-2, 3}, {-2, 4}, {-1, 3}, {-1, 2}, {-2, 2}, {-3, 2}, {-3, 3}},
        {{-3, -2}, {-3, -1}, {-2, -1}, {-2, -2}, {-3, -3}, {-4, -2}, {-4, -1}},
    };
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.first << "," << c.from.second);
        const auto [x, y] = c.from;
        EXPECT_EQ(Battlefield::getTopIndex(x, y), c.top);
        EXPECT_EQ(Battlefield::getRightTopIndex(x, y), c.rightTop);
        EXPECT_EQ(Battlefield::getRightBottomIndex(x, y), c.rightBottom);
        EXPECT_EQ(Battlefield::getBottomIndex(x, y), c.bottom);
        EXPECT_EQ(Battlefield::getLeftBottomIndex(x, y), c.leftBottom);
        EXPECT_EQ(Battlefield::getLeftTopIndex(x, y), c.leftTop);
    }
}

TEST_F(BattlefieldTest, NeighbourCentresLieOneRowPitchAwayInTheirDirection) {
    using Neighbour = Lattice* (Battlefield::*)(const Lattice&);
    // Pairs each member function with the direction it should step in, so one loop checks all six.
    struct Direction {
        Neighbour get;
        float dx, dz;  // unit direction
    };
    const Direction directions[] = {
        {&Battlefield::getTopLattice, 0.0f, 1.0f},
        {&Battlefield::getRightTopLattice, 0.8660254f, 0.5f},
        {&Battlefield::getRightBottomLattice, 0.8660254f, -0.5f},
        {&Battlefield::getBottomLattice, 0.0f, -1.0f},
        {&Battlefield::getLeftBottomLattice, -0.8660254f, -0.5f},
        {&Battlefield::getLeftTopLattice, -0.8660254f, 0.5f},
    };
    for (int c = -4; c <= 4; ++c) {
        // The remainder varies the row along with the column. In C++ it takes the sign of the
        // column, so negative rows occur as well.
        const Lattice* cell = field.GetByIndex(c, c % 3);
        for (const Direction& d : directions) {
            const Lattice* next = (field.*d.get)(*cell);
            const glm::vec3 delta = next->GetPosition() - cell->GetPosition();
            // All six neighbours are equally far away: a step to the right-top is 6 across and
            // 3.4641 up, and its length is again one row pitch of 6.9282.
            EXPECT_NEAR(delta.x, d.dx * Battlefield::kRowPitch, 1e-4f) << "column " << c;
            EXPECT_NEAR(delta.z, d.dz * Battlefield::kRowPitch, 1e-4f) << "column " << c;
            // The neighbour must be the object stored in the field, not a separate cell with the
            // right position.
            EXPECT_EQ(next, field.GetByIndex(IndexOf(next).first, IndexOf(next).second));
        }
    }
}

// A sideways step changes the column's parity, so the way back uses the other row rule:
// right-bottom of (0, 0) is (1, -1), and left-top of that odd column adds a row and returns to (0,
// 0).
TEST_F(BattlefieldTest, OppositeNeighbourStepsUndoEachOther) {
    for (int c = -5; c <= 5; ++c) {
        for (int r = -2; r <= 2; ++r) {
            const Index start{c, r};
            const auto undo = [](Index (*there)(int, int), Index (*back)(int, int), Index from) {
                const Index mid = there(from.first, from.second);
                return back(mid.first, mid.second);
            };
            EXPECT_EQ(undo(&Battlefield::getRightBottomIndex, &Battlefield::getLeftTopIndex, start), start);
            EXPECT_EQ(undo(&Battlefield::getLeftTopIndex, &Battlefield::getRightBottomIndex, start), start);
            EXPECT_EQ(undo(&Battlefield::getRightTopIndex, &Battlefield::getLeftBottomIndex, start), start);
            EXPECT_EQ(undo(&Battlefield::getLeftBottomIndex, &Battlefield::getRightTopIndex, start), start);
            EXPECT_EQ(undo(&Battlefield::getTopIndex, &Battlefield::getBottomIndex, start), start);
        }
    }
}

// In C++ -1 % 2 is -1, so a test for a remainder of 1 would take negative odd numbers for even and
// shift their columns wrongly.
TEST_F(BattlefieldTest, IsDualMeansEvenForNegativeNumbersToo) {
    const std::pair<int, bool> cases[] = {{0, true},   {1, false}, {2, true},
                                          {-1, false}, {-2, true}, {-3, false}};
    for (const auto& [num, even] : cases)
        EXPECT_EQ(Battlefield::isDual(num), even) << num;
}

// ---- Rings ---------------------------------------------------------------------------------

struct RingCase {
    Index centre;
    int radius;
    std::vector<Index> expected;
};

// The order is part of the contract, not just the set of cells. For radius 1 around (0, 0) the
// right-top corner is (1, 0); the walk starts at its left-top neighbour (0, 1), goes round, and
// closes on (1, 0).
TEST_F(BattlefieldTest, RingsWalkFromOneStepPastTheRightTopCornerAndEndOnIt) {
    const RingCase cases[] = {
        {{0, 0}, 1, {{0, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}},
        {{1, 0}, 1, {{1, 1}, {0, 1}, {0, 0}, {1, -1}, {2, 0}, {2, 1}}},
        {{-1, 0}, 1, {{-1, 1}, {-2, 1}, {-2, 0}, {-1, -1}, {0, 0}, {0, 1}}},
        // clang-format off
        {{0, 0}, 2, {{1, 1}, {0, 2}, {-1, 1}, {-2, 1}, {-2, 0}, {-2, -1},
                     {-1, -2}, {0, -2}, {1, -2}, {2, -1}, {2, 0}, {2, 1}}},
        {{1, 0}, 2, {{2, 2}, {1, 2}, {0, 2}, {-1, 1}, {-1, 0}, {-1, -1},
                     {0, -1}, {1, -2}, {2, -1}, {3, -1}, {3, 0}, {3, 1}}},
        // clang-format on
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.centre.first << "," << c.centre.second << " r" << c.radius);
        Lattice* centre = field.GetByIndex(c.centre.first, c.centre.second);
        EXPECT_EQ(Indices(field.GetRing(*centre, c.radius)), c.expected);
    }
}

TEST_F(BattlefieldTest, EveryRingIsTheClosedLoopOfCellsExactlyRadiusStepsAway) {
    // Centres in even and odd columns on both sides of zero, since the neighbour rules depend on
    // parity.
    for (const Index& centreIndex : {Index{0, 0}, Index{3, -2}, Index{-3, 4}, Index{-4, -1}}) {
        Lattice* centre = field.GetByIndex(centreIndex.first, centreIndex.second);
        for (int radius = 1; radius <= 4; ++radius) {
            SCOPED_TRACE(::testing::Message()
                         << centreIndex.first << "," << centreIndex.second << " r" << radius);
            const std::vector<Index> ring = Indices(field.GetRing(*centre, radius));
            // Stops here on a wrong size, because the checks below read the first and last cell.
            // Radius 4 gives 24 cells.
            ASSERT_EQ(ring.size(), static_cast<std::size_t>(6 * radius));
            EXPECT_EQ(std::set<Index>(ring.begin(), ring.end()).size(), ring.size()) << "no cell twice";
            for (std::size_t i = 0; i < ring.size(); ++i) {
                // 6 * radius different cells, each at exactly this distance, can only be the whole
                // ring, so no separate list is needed.
                EXPECT_EQ(StepDistance(ring[i], centreIndex), radius);
                // The remainder pairs the last cell with the first, which makes the loop closed.
                EXPECT_EQ(StepDistance(ring[i], ring[(i + 1) % ring.size()]), 1) << "a walk of single steps";
            }
            // The last cell is the corner radius right-top steps out; the first is left-top of it.
            Index corner = centreIndex;
            // Walks with the index functions alone, so the corner does not depend on GetRing.
            for (int s = 0; s < radius; ++s)
                corner = Battlefield::getRightTopIndex(corner.first, corner.second);
            EXPECT_EQ(ring.back(), corner);
            EXPECT_EQ(ring.front(), Battlefield::getLeftTopIndex(corner.first, corner.second));
        }
    }
}

TEST_F(BattlefieldTest, RadiusZeroIsTheCentreAloneAndANegativeRadiusIsEmpty) {
    Lattice* centre = field.GetByIndex(2, -1);
    EXPECT_EQ(field.GetRing(*centre, 0), std::vector<Lattice*>{centre});
    EXPECT_TRUE(field.GetRing(*centre, -1).empty());
    // Only the centre exists: neither of the two calls may create a cell.
    EXPECT_EQ(field.GetAllIndex().size(), 1u);
}

TEST_F(BattlefieldTest, ARingCreatesItsMissingCellsAndReusesExistingOnes) {
    Lattice* centre = field.GetByIndex(0, 0);
    // Created before the ring, so the ring has to pick it up instead of replacing it.
    Lattice* existing = field.GetByIndex(0, 2);
    const std::vector<Lattice*> ring = field.GetRing(*centre, 2);
    ASSERT_EQ(ring.size(), 12u);
    // The centre plus twelve ring cells; the cell made beforehand is one of the twelve.
    EXPECT_EQ(field.GetAllIndex().size(), 13u);
    EXPECT_EQ(ring[1], existing);  // (0,2), one left-top step past (1,1)
    EXPECT_EQ(field.GetRing(*centre, 2), ring) << "the same objects the second time";
}

// ---- Distance ------------------------------------------------------------------------------

struct DistanceCase {
    Index from, to;
    int expected;
};

// Do not use this distance to test for adjacency: the neighbours (0, 0) and (1, 0) are 0 apart by
// it, and (2, 1), two steps from the origin, counts as 3. Callers that rely on these values would
// change behaviour if it became a true step count.
TEST_F(BattlefieldTest, DistanceIsTheBattlefieldFormulaNotAStepCount) {
    const DistanceCase cases[] = {
        {{0, 0}, {0, 0}, 0},   {{0, 0}, {1, 0}, 0},   {{0, 0}, {2, 1}, 3},   {{0, 0}, {0, 3}, 3},
        {{0, 0}, {4, 0}, 4},   {{0, 0}, {10, 3}, 11},  // nearest(2.5) = 2
        {{0, 0}, {6, 2}, 6},                           // nearest(1.5) = 2, e = 0
        {{0, 0}, {6, 3}, 7},   {{-1, 0}, {1, 0}, 2},  {{0, 0}, {-3, 2}, 4},  {{2, 0}, {-2, -5}, 8},
        {{-5, 4}, {-5, 4}, 0}, {{-1, -1}, {0, 0}, 1}, {{0, 5}, {0, -5}, 10},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.from.first << "," << c.from.second << " to " << c.to.first << "," << c.to.second);
        const Lattice* from = field.GetByIndex(c.from.first, c.from.second);
        const Lattice* to = field.GetByIndex(c.to.first, c.to.second);
        EXPECT_EQ(field.GetDistance(*from, *to), c.expected);
        // The formula rounds, so symmetry is not a matter of course and is checked for each pair.
        EXPECT_EQ(field.GetDistance(*to, *from), c.expected);
    }
}

// ---- Enumeration and clearing --------------------------------------------------------------

TEST_F(BattlefieldTest, AllIndicesComeColumnByColumnInCreationOrder) {
    // The last entry repeats the first: asking for a cell that exists must neither list it twice
    // nor move it.
    for (const Index& i : {Index{2, 5}, Index{-1, 0}, Index{2, -3}, Index{0, 0}, Index{-1, 7}, Index{2, 5}})
        field.GetByIndex(i.first, i.second);
    // Columns come in the order of their first cell, here 2, -1, 0, and rows in creation order
    // within each. So (2, -3) moves up next to (2, 5) although (-1, 0) was made before it.
    EXPECT_EQ(AllIndices(), (std::vector<Index>{{2, 5}, {2, -3}, {-1, 0}, {-1, 7}, {0, 0}}));
}

TEST_F(BattlefieldTest, CreationOrderHoldsForManyColumnsAndRows) {
    // Enough entries that both levels of the store hash their keys.
    std::vector<Index> expected;
    // Twelve columns of thirteen rows, 156 cells. The multiplication and remainder scatter the
    // columns, 38, 17, 37, 16 and so on, without repeating one; a repeated column would be grouped
    // with its first use and the expected order would no longer hold.
    for (int c = 40; c >= -40; c -= 7) {
        for (int r = 30; r >= -30; r -= 5)
            expected.emplace_back(c * 3 % 41, r);
    }
    for (const Index& i : expected)
        field.GetByIndex(i.first, i.second);
    EXPECT_EQ(AllIndices(), expected);
}

TEST_F(BattlefieldTest, ClearingDropsEveryCellAndLaterQueriesMakeNewOnes) {
    Lattice* old = field.getLatticeByVector3({3.0f, 0.0f, 3.4f});
    // Marks the old cell, so that a cell carried over the clear would give itself away by the
    // flag.
    old->isInit = true;
    field.GetRing(*old, 2);
    field.ClearAllLattice();
    EXPECT_TRUE(field.GetAllIndex().empty());

    Lattice* fresh = field.GetByIndex(1, 0);
    // Code that remembers a cell notices the clear by comparing pointers, which works only if the
    // same index gets a different address afterwards.
    EXPECT_NE(fresh, old) << "a holder of the old cell must see a change";
    EXPECT_FALSE(fresh->isInit);
    EXPECT_EQ(fresh->GetPosition(), old->GetPosition());
    // Only the cell asked for is back; the ring made before the clear leaves no trace.
    EXPECT_EQ(AllIndices(), (std::vector<Index>{{1, 0}}));
}

TEST_F(BattlefieldTest, RepeatedClearsNeverHandOutAnAddressStillHeldFromTheLastScene) {
    // Holds the addresses of the last round only, so an address may come back after two clears
    // without failing the test.
    std::set<const Lattice*> previous;
    for (int round = 0; round < 5; ++round) {
        std::set<const Lattice*> current;
        // Each round asks for the same 18 cells, which is when reuse of freed memory would be most
        // likely to return the same addresses.
        for (const Lattice* cell : field.GetRing(*field.GetByIndex(0, 0), 3))
            current.insert(cell);
        for (const Lattice* cell : current)
            EXPECT_EQ(previous.count(cell), 0u) << "round " << round;
        previous = current;
        // Clears after the addresses are stored, so the next round builds its cells right after a
        // clear.
        field.ClearAllLattice();
    }
}

TEST_F(BattlefieldTest, TheProcessWideInstanceIsOne) {
    EXPECT_EQ(&Battlefield::Instance(), &Battlefield::Instance());
}

}  // namespace
}  // namespace hexgame
