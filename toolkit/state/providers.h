#pragma once
// The provider container: the client's one state store. Include this header.
//
//   // A service, overridable in tests; a derived value; a notifier; a family; an async value.
//   inline const ui::Provider<std::function<std::int64_t()>> clockProvider{
//       [](ui::Ref&) -> std::function<std::int64_t()> { return [] { return ui::nowMs(); }; },
//       {.name = "clockProvider"}};
//
//   class AuthNotifier : public ui::Notifier<AuthState> {
//   public:
//       AuthState build() override {
//           auto services = ref().watch(authServicesProvider);
//           ref().onDispose([this] { ++restoreGeneration_; });
//           return AuthState::initial();
//       }
//       void signOut() { if (mounted()) setState(state().signedOut()); }
//   private:
//       int restoreGeneration_ = 0;
//   };
//   inline const ui::NotifierProvider<AuthNotifier> authProvider{{.name = "authProvider"}};
//
//   inline const ui::Provider<std::optional<std::string>> userIdProvider{[](ui::Ref& ref) {
//       return ref.watch(authProvider.select([](const AuthState& s) { return s.userId(); }));
//   }};
//
//   inline const ui::ProviderFamily<bool, std::optional<std::string>> canManageTeamProvider{
//       [](ui::Ref& ref, const std::optional<std::string>& teamId) {
//           return teamId && ref.watch(currentTeamScopeProvider).manages(*teamId);
//       },
//       {.name = "canManageTeamProvider", .autoDispose = true,
//        .dependencies = ui::dependsOn(currentTeamScopeProvider)}};
//
//   inline const ui::FutureProvider<SeasonCalendar> seasonCalendarProvider{
//       [](ui::Ref ref) -> ui::Future<SeasonCalendar> {
//           auto calendar = co_await ref.watch(seasonCalendarReaderProvider)();
//           if (ref.isCurrent()) { /* arm the refresh timer */ }
//           co_return calendar;
//       },
//       {.autoDispose = true}};
//
//   // Tests and start-up: a root container with overrides, a scope, and a listener.
//   ui::ProviderContainer container({clockProvider.overrideWithValue([] { return 42; }),
//                                    authProvider.overrideWith([] { return std::make_shared<FakeAuth>();
//                                    })});
//   ui::ProviderContainer scope(container, {currentTeamScopeProvider.overrideWithValue(viewed)});
//   auto subscription = container.listen(userIdProvider, [](const auto& previous, const auto& next) {});
//   container.read(authProvider.notifier())->signOut();
//
// Rules in short (details in the headers):
// - Provider declarations are globals declared `inline const` (their address is their identity).
// - Values are compared with StateEquality (state_equality.h): operator== when the type has one,
//   identity for shared pointers; an equal new value notifies nobody.
// - Changes propagate synchronously: when setState (or any change) returns, watched dependants are
//   up to date and listeners have been called, over a copy of the listener list; a throwing listener
//   is reported and the others still run. Unwatched dependants are recomputed when next read.
// - Microtasks scheduled during a build run after it returns. Auto-dispose happens in a microtask
//   after the last watcher or listener left (FakeClock::flushMicrotasks in tests).

#include "toolkit/state/async_value.h"
#include "toolkit/state/key_hash.h"
#include "toolkit/state/notifier.h"
#include "toolkit/state/provider.h"
#include "toolkit/state/provider_container.h"
#include "toolkit/state/provider_options.h"
#include "toolkit/state/ref.h"
#include "toolkit/state/state_equality.h"
