#pragma once

#include <memory>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps it once per frame; the
// frame an action starts on is stepped with 0, so an action of duration d started on frame k
// ends on the frame where the time since frame k reaches d.
class Action {
public:
    virtual ~Action() = default;
    virtual void start(Node* target) { target_ = target; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual std::unique_ptr<Action> clone() const = 0;
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

// An action with a duration; update(t) receives the progress 0..1.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration() const { return duration_; }
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float progress) = 0;
    std::unique_ptr<Action> clone() const final { return cloneTimed(); }
    virtual std::unique_ptr<FiniteTimeAction> cloneTimed() const = 0;
    virtual std::unique_ptr<FiniteTimeAction> reverse() const = 0;
    // Time since start, kept in double so long runs stay on the frame they should end on.
    double elapsed() const { return elapsed_; }

private:
    float duration_;
    double elapsed_ = 0.0;
    bool stepped_ = false;
};

// Frames shown one after another, each for `delayPerFrame` seconds, on a sprite.
class Animate : public FiniteTimeAction {
public:
    Animate(std::vector<SpriteFrame> frames, float delayPerFrame);
    static std::unique_ptr<Animate> create(std::vector<SpriteFrame> frames, float delayPerFrame);
    void update(float progress) override;
    std::unique_ptr<FiniteTimeAction> cloneTimed() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

private:
    std::vector<SpriteFrame> frames_;
    float delay_;
    int shown_ = -1;
};

// Multiplies the node's scale by (sx, sy) over the duration.
class ScaleBy : public FiniteTimeAction {
public:
    ScaleBy(float duration, float sx, float sy);
    static std::unique_ptr<ScaleBy> create(float duration, float sx, float sy);
    void start(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<FiniteTimeAction> cloneTimed() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

private:
    float sx_, sy_;
    float startX_ = 1.f, startY_ = 1.f;
};

// Sets a sprite's horizontal flip at once.
class FlipX : public FiniteTimeAction {
public:
    explicit FlipX(bool flip);
    static std::unique_ptr<FlipX> create(bool flip);
    void update(float progress) override;
    std::unique_ptr<FiniteTimeAction> cloneTimed() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

private:
    bool flip_;
};

// Runs actions one after another.
class Sequence : public FiniteTimeAction {
public:
    explicit Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> actions);
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<FiniteTimeAction>> actions);
    void start(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<FiniteTimeAction> cloneTimed() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

private:
    std::vector<std::unique_ptr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    float currentStart_ = 0.f;
    bool currentStarted_ = false;
};

// Restarts its inner action whenever it ends, for ever.
class RepeatForever : public Action {
public:
    explicit RepeatForever(std::unique_ptr<FiniteTimeAction> inner);
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteTimeAction> inner);
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    std::unique_ptr<Action> clone() const override;

private:
    std::unique_ptr<FiniteTimeAction> inner_;
};

}  // namespace engine
