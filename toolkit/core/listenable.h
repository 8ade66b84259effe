#pragma once
// Change notification. Adding a listener returns a remover; calling a remover twice does nothing,
// and calling it after the notifier is gone is safe. Listeners are called over a copy taken when
// notification starts (a listener added meanwhile waits for the next notification; one removed
// meanwhile is skipped). A throwing listener is reported and the others still run.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

using Remover = std::function<void()>;

// Runs `remover` once and leaves it empty; the slot is emptied before the call, so a remover that
// leads back here (a listener removing itself) finds nothing left to run.
inline void runAndClear(Remover& remover) {
    if (!remover) return;
    const Remover run = std::move(remover);
    remover = nullptr;
    run();
}

class Listenable {
public:
    virtual ~Listenable() = default;
    [[nodiscard]] virtual Remover addListener(std::function<void()> listener) = 0;

    // One listenable that notifies whenever any of `parts` does (null parts are skipped).
    static std::shared_ptr<Listenable> merge(std::vector<std::shared_ptr<Listenable>> parts);
};

class ChangeNotifier : public Listenable {
public:
    ChangeNotifier();
    ~ChangeNotifier() override;
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;

    [[nodiscard]] Remover addListener(std::function<void()> listener) override;
    bool hasListeners() const;
    // Drops every listener; later notifications do nothing.
    virtual void dispose();
    bool isDisposed() const { return disposed_; }

    void notifyListeners();

private:
    struct Entry {
        std::function<void()> callback;
        bool removed = false;
    };
    struct Registry {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<Registry> registry_;
    bool disposed_ = false;
};

template <class T>
class ValueNotifier : public ChangeNotifier {
public:
    explicit ValueNotifier(T value) : value_(std::move(value)) {}
    const T& value() const { return value_; }
    // Notifies only when the new value differs.
    void setValue(T value) {
        if (value_ == value) return;
        value_ = std::move(value);
        notifyListeners();
    }

private:
    T value_;
};

}  // namespace ui
