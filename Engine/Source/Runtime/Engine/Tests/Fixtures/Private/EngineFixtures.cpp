/*
 * Implements the actors, component, pawn and controller that engine tests spawn to watch what the
 * engine does to them. The tick fixtures write to a log that the test supplies, while the others
 * keep counts, arrays or plain fields for the test to read afterwards. Overrides of engine calls
 * also run the base class version, so recording does not replace normal behaviour.
 */
#include "EngineFixtures.h"

#include "Net/UnrealNetwork.h"

ATickLogActor::ATickLogActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
}

void ATickLogActor::Tick(float DeltaSeconds)
{
	LastDeltaSeconds = DeltaSeconds;
	// Log stays null until a test assigns one, so an actor without a log still ticks. The entry is
	// written before the base call, which places it ahead of anything the base tick causes to be
	// logged.
	if (Log)
	{
		Log->Add(this, TEXT("Tick"));
	}
	AActor::Tick(DeltaSeconds);
}

void ATickLogActor::BeginPlay()
{
	if (Log)
	{
		Log->Add(this, TEXT("BeginPlay"));
	}
	AActor::BeginPlay();
}

void ATickLogActor::ProcessEvent(UFunction* Function, void* Parms)
{
	if (Log && Function)
	{
		// An event named Foo raised on actor X is logged as "X.Event:Foo".
		Log->Add(this, *(FString(TEXT("Event:")) + Function->GetName()));
	}
	AActor::ProcessEvent(Function, Parms);
}

UTickLogComponent::UTickLogComponent(const FObjectInitializer& ObjectInitializer) : UActorComponent(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
	// Without this flag the engine skips InitializeComponent, and InitializeCount would stay 0.
	bWantsInitializeComponent = true;
	bAutoActivate = true;
}

void UTickLogComponent::InitializeComponent()
{
	UActorComponent::InitializeComponent();
	++InitializeCount;
}

void UTickLogComponent::BeginPlay()
{
	UActorComponent::BeginPlay();
	++BeginPlayCount;
}

void UTickLogComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (Log)
	{
		Log->Add(this, TEXT("Tick"));
	}
}

AComposedActor::AComposedActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
	Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	RootComponent = Root;
	Child = CreateDefaultSubobject<USceneComponent>(TEXT("Child"));
	Child->SetupAttachment(Root);
	// Relative to Root, so the child's world position is 100 units along the root's own X axis.
	Child->RelativeLocation = FVector(100.f, 0.f, 0.f);
	Ticker = CreateDefaultSubobject<UTickLogComponent>(TEXT("Ticker"));
}

ACommandPawn::ACommandPawn(const FObjectInitializer& ObjectInitializer) : APawn(ObjectInitializer), BoostTotal(0.f)
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

void ACommandPawn::Boost(float Amount)
{
	BoostTotal += Amount;
}

ACommandController::ACommandController(const FObjectInitializer& ObjectInitializer)
	: APlayerController(ObjectInitializer), Score(0), Favourite(nullptr)
{
}

void ACommandController::SetScore(int32 NewScore)
{
	Score = NewScore;
}

void ACommandController::Greet(const FString& Name)
{
	LastGreeting = Name;
}

void ACommandController::NotACommand()
{
	// Declared without the exec specifier, unlike SetScore and Greet; a score of -1 shows that it
	// ran.
	Score = -1;
}

void ACommandController::PawnLeavingGame()
{
	++PawnLeavingCount;
	APlayerController::PawnLeavingGame();
}

void ACommandController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	// The base class lists its own properties first, and this class adds to the same array.
	APlayerController::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ACommandController, Score);
	DOREPLIFETIME(ACommandController, Favourite);
	// Registering twice must not list it twice.
	DOREPLIFETIME(ACommandController, Score);
}

AOverlapActor::AOverlapActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
	Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
	RootComponent = Sphere;
	Sphere->SetSphereRadius(10.f);
	// Dynamic delegates bind by function name, so both handlers must stay UFUNCTIONs with
	// signatures that match the events.
	Sphere->OnComponentBeginOverlap.AddDynamic(this, &AOverlapActor::OnBeginOverlap);
	Sphere->OnComponentEndOverlap.AddDynamic(this, &AOverlapActor::OnEndOverlap);
}

void AOverlapActor::OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
	int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	(void)OtherComp;
	(void)OtherBodyIndex;
	LastOverlappedComponent = OverlappedComponent;
	// The three Begin arrays grow together: the same index in each describes one event.
	BeginActors.Add(OtherActor);
	BeginFromSweep.Add(bFromSweep);
	BeginImpactPoints.Add(SweepResult.ImpactPoint);
}

void AOverlapActor::OnEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	(void)OverlappedComponent;
	(void)OtherComp;
	(void)OtherBodyIndex;
	EndActors.Add(OtherActor);
}
