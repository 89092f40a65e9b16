// The separating-axis test on the scene's own working values, without copying the polygons.
#include "gameplay/GamePlay.h"

// Stops at the first edge normal that shows a gap. Shapes that merely touch count as intersecting,
// since a distance of 0 is not above 0.
bool GamePlay::IsIntersect(PolygonObj* a, PolygonObj* b) {
    satEdgeCountA = static_cast<int>(a->edges.size());
    satEdgeCountB = static_cast<int>(b->edges.size());
    for (int i = 0; i < satEdgeCountA + satEdgeCountB; ++i) {
        // One index runs through both edge lists: with four edges each, i = 5 takes b's edge 1.
        satEdge = i < satEdgeCountA ? a->edges[i] : b->edges[i - satEdgeCountA];
        satAxis = Vector(-satEdge.y, satEdge.x);
        satAxis.Normalize();
        satIntervalA = ProjectPolygon(&satAxis, a);
        satIntervalB = ProjectPolygon(&satAxis, b);
        if (IntervalDistance(satIntervalA.x, satIntervalA.y, satIntervalB.x, satIntervalB.y) >
            0.f) {
            return false;
        }
    }
    return true;
}

engine::Vec2 GamePlay::ProjectPolygon(Vector* axis, PolygonObj* polygon) {
    satWorkInterval = {0.f, 0.f};
    // Without points the interval stays {0, 0}, which the caller compares like a real one.
    if (polygon->points.empty()) {
        return satWorkInterval;
    }
    satDot = axis->DotProduct(polygon->points[0]);
    satWorkInterval = {satDot, satDot};
    for (Vector& point : polygon->points) {
        satDot = point.DotProduct(*axis);
        if (satDot < satWorkInterval.x) {
            satWorkInterval.x = satDot;
        } else if (satDot > satWorkInterval.y) {
            satWorkInterval.y = satDot;
        }
    }
    return satWorkInterval;
}

// Positive is the gap, negative an overlap: [0, 4] and [6, 9] give 2, [0, 4] and [3, 9] give -1.
float GamePlay::IntervalDistance(float minA, float maxA, float minB, float maxB) {
    return minA < minB ? minB - maxA : minA - maxB;
}
