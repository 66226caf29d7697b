// UiLayout: the layout pass. Walks every active object top-down; on each object with a
// RectTransform it runs the object's layout controllers, then writes its local_position, so
// children are placed in their parents' fresh rectangles. The event system runs it before it
// hit-tests; a renderer runs it before it draws. Thread: main thread only.
#pragma once

class Engine;
class SceneObject;

class UiLayout {
public:
    static void Update(Engine &engine);
    // The pass over one subtree (its ancestors must be laid out already).
    static void UpdateTree(SceneObject &object);
};
