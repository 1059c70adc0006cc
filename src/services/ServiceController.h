#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "services/FileData.h"

class AdsController;
class CommunityController;
struct HttpResponse;

/// The long-lived service hub: brings up the remote configuration and analytics, fetches the
/// advertising configuration and hands it to the mediation layer and the cross promotion. Its
/// children carry the AdsController and the CommunityController.
///
/// The remote-configuration service is an HTTP document at the setting "remoteConfigUrl"
/// (--remote-config): a JSON object whose key "mobile_ads" holds the configuration record as a
/// text. The same record may be a plain file on a web server at "configFileUrl"
/// (--config-file-url, getURL). With neither set the built-in defaults hold, quietly. Both are
/// read at start; "configTimeoutSeconds" (at most 15) bounds each download.
/// The fetch completes on a worker thread, which only parses and raises isloadDataComplete; the
/// record is applied on the main thread in update. A 429 answer is throttling: its Retry-After
/// gives the end time logged, and no fetch is made before it, in this run or the next (the end
/// is kept in the store as "RemoteConfigThrottledUntil", unix seconds).
class ServiceController : public Behaviour {
public:
    enum class DependencyStatus { UnavailableOther, Available };
    enum class FetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Unknown, Error, Throttled };

    static inline ServiceController* instance = nullptr;

    /// What the fetch's worker thread shares with the main thread. Held by both, so a worker that
    /// outlives the hub writes into it harmlessly. Only atomics cross threads; `fetched` is the
    /// worker's until isloadDataComplete is raised, then the main thread's.
    struct Handover {
        std::atomic<bool> isloadDataComplete{false};
        FileData fetched;
        std::atomic<int> attemptsOpen{0};
        std::atomic<long long> throttleEnd{0};  // unix seconds
        std::atomic<FetchStatus> lastFetchStatus{FetchStatus::Success};
        std::atomic<FetchFailureReason> lastFailureReason{FetchFailureReason::Unknown};
    };

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    FileData s3Data;
    bool ischeckS3 = false;                    ///< download the web file even without a connection
    std::string getURL;
    std::string remoteConfigUrl;

    AdsController* Advertisement() const;
    CommunityController* Communnity() const;

    void FetchDataAsync();
    /// Worker thread: logs the outcome of a fetch and, on success, reads the value.
    static void FetchComplete(Handover& handover, const HttpResponse& response);
    /// Worker thread: reads "mobile_ads" from the fetched document and raises isloadDataComplete;
    /// false when the document gave no usable record.
    static bool GetData(Handover& handover, const std::string& document);
    /// A fetched record waits for the main thread.
    bool isloadDataComplete() const { return shared->isloadDataComplete.load(); }
    void SetUpAds(FileData& model);
    void LoadDataS3();
    void LoadJsonLocal(const std::string& fileName);

    /// The hub has started and every configuration attempt of this run has ended (applied or failed).
    bool configurationSettled() const { return started && shared->attemptsOpen.load() == 0 && !isloadDataComplete(); }
    /// Configurations applied so far in this run.
    int appliedCount() const { return applied; }
    /// The game time before which no fetch is made (a throttled service); 0 when none.
    long long throttledUntil() const { return shared->throttleEnd.load(); }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    std::shared_ptr<Handover> shared = std::make_shared<Handover>();
    bool fetchInFlight = false;
    bool started = false;
    long long storedThrottleEnd = 0;
    long timeoutMs = 15000;
    int applied = 0;
};
