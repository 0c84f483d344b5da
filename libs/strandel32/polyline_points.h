// The points of one polyline, contiguous in memory: inside the polyline records
// (type A, over continuation records) or in the point file (type B).
#pragma once

#include "data_set_run.h"

#include <cstdint>
#include <vector>

namespace strandel {

class PolylinePoints {
public:
    // Fetches the points of the polyline whose first record is number record (got
    // already, at *recordAt). For type A the records may be fetched again as one
    // block; *recordAt then points to the new copy. Null points: the read failed.
    static PolylinePoints fetch(DataSetRun& run, int64_t record, uint8_t*& recordAt, int32_t count);

    bool isValid() const { return points_ != nullptr; }
    int32_t count() const { return count_; }
    Point at(int32_t index) const { return loadPoint(address(index)); }
    void set(int32_t index, Point point) { storePoint(address(index), point); }
    // Removes point index, moving the later points down.
    void remove(int32_t index);
    // The same points in scratch, to be changed there and not in the file.
    PolylinePoints copiedTo(std::vector<uint8_t>& scratch) const;

private:
    PolylinePoints(uint8_t* points, int32_t count) : points_(points), count_(count) {}
    uint8_t* address(int32_t index) const { return points_ + static_cast<int64_t>(index) * kPointSize; }

    uint8_t* points_;
    int32_t count_;
};

// Marks the file that holds a type's points as changed.
void markPointsChanged(DataSetRun& run);

enum class RedundantPoint { Second, Penultimate };

inline bool samePoint(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

// True when removeRedundantPoints would remove a point.
bool hasRedundantPoint(const PolylinePoints& points);

// While the polyline has 3 points or more: a second point equal to the first is
// removed, and then a second-to-last point equal to the last, the later points moving
// down each time (the places after the new last point keep what was there). Each
// removal is told to removed(kind, the end point the removed one repeated).
template <typename OnRemoved>
void removeRedundantPoints(PolylinePoints& points, OnRemoved removed)
{
    while (points.count() >= 3 && samePoint(points.at(0), points.at(1))) {
        points.remove(1);
        removed(RedundantPoint::Second, points.at(0));
    }
    while (points.count() >= 3 && samePoint(points.at(points.count() - 1), points.at(points.count() - 2))) {
        points.remove(points.count() - 2);
        removed(RedundantPoint::Penultimate, points.at(points.count() - 1));
    }
}

} // namespace strandel
