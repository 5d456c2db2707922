#include "DayFinder/LatestJob.h"
#include "DayFinder/SearchModel.h"
#include "testing/TestWaits.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace {

using VeltraneUI::LatestJob;

// A job that waits for `release`, reports progress, and then delivers `name` unless it was cancelled.
LatestJob::Work heldJob(std::shared_future<void> release, std::string name, std::vector<std::string>& delivered)
{
    return [release, name, &delivered](const LatestJob::Handle& handle) -> std::function<void()> {
        release.wait();
        handle.progress(1, 2);
        if (handle.isCancelled())
            return {};
        return [name, &delivered] { delivered.push_back(name); };
    };
}

TEST(LatestJob, aNewerQuerySupersedesTheOlderOne)
{
    LatestJob job;
    std::vector<std::string> delivered;
    std::promise<void> first;
    std::promise<void> second;
    QSignalSpy progress(&job, &LatestJob::progressed);
    job.start(heldJob(first.get_future().share(), "first", delivered));
    job.start(heldJob(second.get_future().share(), "second", delivered));
    first.set_value();
    second.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.isBusy(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(delivered, (std::vector<std::string>{"second"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, (std::vector<std::string>{"second"})) << "nothing of the first arrives later";
    EXPECT_LE(progress.count(), 1);
}

TEST(LatestJob, aReportOnItsWayWhenCancelledIsDropped)
{
    LatestJob job;
    std::vector<std::string> delivered;
    std::promise<void> release;
    std::promise<void> finishedWork;
    auto finished = finishedWork.get_future();
    QSignalSpy busy(&job, &LatestJob::busyChanged);
    QSignalSpy progress(&job, &LatestJob::progressed);
    job.start([gate = release.get_future().share(), &delivered, &finishedWork](const LatestJob::Handle& handle)
                  -> std::function<void()> {
        gate.wait();
        handle.progress(5, 10);
        finishedWork.set_value();
        // It does not look at its cancellation: the result is on its way anyway.
        return [&delivered] { delivered.push_back("late"); };
    });
    EXPECT_TRUE(job.isBusy());
    release.set_value();
    finished.wait();
    job.cancel();
    EXPECT_FALSE(job.isBusy());
    // Let whatever was posted arrive.
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(progress.count(), 0);
    ASSERT_EQ(busy.count(), 2);
    EXPECT_FALSE(busy.last().at(0).toBool());
}

// Searches typed letter by letter: only the last one's output is shown.
TEST(LatestJob, typedSearchesShowOnlyTheLastQuery)
{
    std::vector<VeltraneUI::EventItem> events;
    for (int i = 0; i < 2000; ++i) {
        VeltraneUI::EventItem event;
        event.id = QUuid::createUuid();
        event.title = (i % 2 == 0 ? "Dentist " : "Dinner ") + std::to_string(i);
        event.start = {2026, 3, 1};
        events.push_back(std::move(event));
    }
    const auto corpus = std::make_shared<const VeltraneUI::SearchModel::Corpus>(events, std::vector<VeltraneUI::ReminderRule>{});
    LatestJob job;
    std::vector<QString> shown;
    for (const QString& query : {QStringLiteral("d"), QStringLiteral("di"), QStringLiteral("din")})
        job.start([query, corpus, &shown](const LatestJob::Handle&) -> std::function<void()> {
            auto output = VeltraneUI::SearchModel::search(query, *corpus, {2026, 3, 1}, VeltraneUI::Language::en,
                                                          CalendarCore::CalendarBasis::china, nullptr);
            return [query, &shown, count = output.results.size()] {
                EXPECT_EQ(count, query == QStringLiteral("din") ? 1000u : 2000u);
                shown.push_back(query);
            };
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.isBusy(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("din")}));
}

} // namespace
