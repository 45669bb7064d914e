#pragma once
#include "engine/base/Geometry.h"

class GameScene;

// DeleteItem: the delete item once paid for: the marker the player drags onto the board and the
// deletion of the row and column under it, with its effects. Lives in the item part; the marker
// sprite is the scene's (getDeleteCross). While deleteMode is on, pieces cannot be picked.
class DeleteItem {
public:
    // The tutorial's one square in level 14.
    static constexpr int kTutorialLevel = 14;
    static constexpr int kTutorialX = 4;
    static constexpr int kTutorialY = 4;

    explicit DeleteItem(GameScene& scene) : _scene(scene) {}

    // itemDelete: the tray slides away and the marker comes up.
    void itemDelete();
    void setDeleteBlockEnable(bool enable);
    // Deletes row index.y and column index.x; false (nothing changes) when refused.
    bool setDeleteItem(eng::Vec2 index);

    // Touch handling while the item is active; each returns false when it is not.
    bool touchBegan(eng::Vec2 position);
    bool touchMoved(eng::Vec2 position);
    enum class DropResult { NotActive, Returned, Deleted };
    DropResult touchEnded();

    bool isDeleteMode() const { return _deleteMode; }
    bool isDraggingCross() const { return _draggingCross; }

private:
    eng::Vec2 crossHome() const;
    void showEffects(eng::Vec2 index);

    GameScene& _scene;
    bool _deleteMode = false;
    bool _draggingCross = false;
};
