#pragma once
// The waypoint loop's drawing for a scene editor: yellow spheres at the loop's points joined by
// lines. The game has no scene editor, so only the values are kept; nothing is drawn in play.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class PathGizmos : public platform::Component {
public:
    /// The object carrying the component (the loop).
    platform::Ref<platform::GameObject> path;
    /// The drawn points.
    std::vector<platform::Vector3> paths;
    int nPaths = 0;
    /// Radius of the drawn spheres.
    float pathRadious = 0.5f;

    static void Reflect(platform::Fields<PathGizmos>& f) {
        f.field("path", &PathGizmos::path)
            .field("paths", &PathGizmos::paths)
            .field("nPaths", &PathGizmos::nPaths)
            .field("pathRadious", &PathGizmos::pathRadious);
    }
};
